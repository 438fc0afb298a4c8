/*
 * Builds a window's read/write password label and masked box, sending each later edit of the box
 * to the engine's static password handler, which every such box shares.
 */
#include "link/password_box.h"

#include <QLabel>

#include "link/link_engine.h"
#include "platform/vb_controls.h"

Password_Box New_Password_Box(QWidget* parent, const QString& text, Password_Shown shown) {
  Password_Box b;
  b.label = new QLabel(link_text::Password_Caption.Get(), parent);
  b.label->setObjectName("Label_PassWord");
  b.text = new Vb_Text(parent);
  b.text->setObjectName("Text_PassWord");
  b.text->setMaxLength(Password_Max_Chars);
  b.text->setEchoMode(QLineEdit::Password);
  // The text is set before Change is assigned, so this starting text never reaches the engine as a
  // typed password.
  b.text->Set_Text(text);
  Vb_Text* box = b.text;
  box->Change = [box] { Link_Engine::Text_PassWord_Change(box->Text()); };
  if (shown == Password_Shown::No) {
    b.label->hide();
    b.text->hide();
  }
  return b;
}
