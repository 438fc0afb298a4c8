#pragma once
// The key rules of fixed-format text boxes, apart from the boxes: what a
// field lets in is part of the field's data, and needs no window system.

#include <QString>

// A filter for fixed-format text boxes, configured per box from a table.
struct Key_Filter {
  enum class Backspace { Pass, Refused_When_Full, Refused };
  // Characters that pass; empty: every printable character passes.
  QString allowed;
  // a..z become A..Z before the check.
  bool upper = false;
  // 0: no limit; else once the box holds this many characters every further
  // character is refused.
  int max_chars = 0;
  Backspace backspace = Backspace::Pass;
  // Enter (13) reaches the window's handler.
  bool enter_passes = true;
};

// Applies a filter to one key: key is a character code (8 = Backspace,
// 13 = Enter) and becomes 0 when the key is refused, or the replacement
// character. length is the number of characters the box holds once the key
// has replaced its selection (Vb_Text::Text_For_Key).
void Key_Filter_Apply(const Key_Filter& f, int& key, int length);
