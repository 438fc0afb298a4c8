#pragma once
// The read/write password box of a window that runs transfers (the editor
// frame, the whole-radio dialogs) and its label. One builder for all of
// them, so that every such box takes the same characters and hands the
// engine what is typed the same way.

#include <QString>

#include "data/shared_state.h"

class QLabel;
class QWidget;
class Vb_Text;

namespace link_text {
// The caption of the read/write password box.
constexpr Zh_En Password_Caption{"读写密码", "PassWord"};
}  // namespace link_text

// The most characters a read/write password has.
constexpr int Password_Max_Chars = 6;

struct Password_Box {
  QLabel* label = nullptr;  // Label_PassWord
  Vb_Text* text = nullptr;  // Text_PassWord
};

// Made in parent: a box of at most Password_Max_Chars characters shown as
// dots, holding `text`, and its label captioned in the current language.
// The text set here is no typed password; every change after it reaches
// the engine (Link_Engine::Text_PassWord_Change). Both are hidden unless
// shown.
enum class Password_Shown { No, Yes };
Password_Box New_Password_Box(QWidget* parent, const QString& text, Password_Shown shown);
