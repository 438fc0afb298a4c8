/*
 * Filters one typed key: Backspace, Enter and other control codes are settled first, then the
 * case, the allowed set and the length limit.
 */
#include "key_filter.h"

void Key_Filter_Apply(const Key_Filter& f, int& key, int length) {
  const bool full = f.max_chars > 0 && length >= f.max_chars;
  if (key == 8) {
    if (f.backspace == Key_Filter::Backspace::Refused ||
        (f.backspace == Key_Filter::Backspace::Refused_When_Full && full))
      key = 0;
    return;
  }
  if (key == 13) {
    if (!f.enter_passes) key = 0;
    return;
  }
  if (key < 32) {
    key = 0;
    return;
  }
  if (f.upper && key >= 'a' && key <= 'z') key -= 32;
  if (!f.allowed.isEmpty() && (key > 0xFFFF || !f.allowed.contains(QChar(key)))) {
    key = 0;
    return;
  }
  // Only printable keys meet the limit: with max_chars 4 and length 4, 'A' becomes 0.
  if (full) key = 0;
}
