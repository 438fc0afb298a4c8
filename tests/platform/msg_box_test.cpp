#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/msg_box.h"
#include "platform/msg_box_window.h"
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

// A message shorter than its title still shows the title whole: the box is
// wider than the title, with room for the title bar's icon and buttons.
TEST(MsgBox, AShortMessageKeepsItsTitleWhole) {
  for (const char* title : {"Operate prompt", "A title far longer than the message under it"}) {
    SCOPED_TRACE(title);
    int width = 0;
    QTimer::singleShot(0, qApp, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        width = box->width();
        box->button(QMessageBox::Ok)->click();
      }
    });
    Msg_Box("5 Bits.", Msg_Icon::Exclamation, title);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100);
  }
}

// A program without windows (the simulated radio reading an image file)
// installs no real box: a message goes to the error stream instead of
// blocking, and a question gets its cautious answer, never a Yes or OK it
// was not given.
TEST(MsgBox, WithoutARealBoxAMessageIsWrittenOutAndAQuestionDeclined) {
  Msg_Set_Presenter(nullptr);
  struct Case {
    Msg_Buttons buttons;
    Msg_Answer answer;
  };
  for (const Case& c : {Case{Msg_Buttons::Ok, Msg_Answer::Ok}, Case{Msg_Buttons::Ok_Cancel, Msg_Answer::Cancel},
                        Case{Msg_Buttons::Yes_No, Msg_Answer::No},
                        Case{Msg_Buttons::Yes_No_Cancel, Msg_Answer::Cancel}}) {
    testing::internal::CaptureStderr();
    const Msg_Answer a = Msg_Box("文件已保存 saved", Msg_Icon::Exclamation, "操作提示", c.buttons);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a, c.answer);
    EXPECT_EQ(QString::fromStdString(err), "操作提示: 文件已保存 saved\n");
  }
  Msg_Use_Real_Boxes();
}
