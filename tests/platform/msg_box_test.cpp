#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/msg_box.h"
#include "support/spin.h"

// A message box comes up owned by the window the user is working in, so a
// window manager keeps it in front of that window; it is answered here as
// soon as it shows.
TEST(MsgBox, ARealBoxIsOwnedByTheActiveWindow) {
  QWidget top;
  top.show();
  top.activateWindow();
  ASSERT_TRUE(Spin_Until([&] { return top.isActiveWindow(); }, 5000));
  QPointer<QWidget> owner;
  QString text;
  // The box runs its own event loop; it is found there and answered No.
  QTimer::singleShot(0, &top, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      owner = box->parentWidget();
      text = box->text();
      box->button(QMessageBox::No)->click();
    }
  });
  EXPECT_EQ(Msg_Box("Go on?", Msg_Icon::Question, "t", Msg_Buttons::Yes_No), Msg_Answer::No);
  EXPECT_EQ(owner, &top);
  EXPECT_EQ(text, "Go on?");
}
