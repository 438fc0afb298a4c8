#include "msg_box_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

#include "msg_box.h"

namespace {
// A short message under a longer title ("Encode Digit is 5 Bits." under
// "Operate prompt") makes a box narrower than its title: the window
// manager then cuts the title short. The box is made at least as wide as
// the title in bold, with room for the title bar's icon and buttons.
void Fit_Title(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  QFont bold = box.font();
  bold.setBold(true);
  constexpr int kTitle_Bar_Room = 160;  // the icon, three buttons and the margins
  const int wanted = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitle_Bar_Room;
  grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

Msg_Answer Show_Real(const Msg_Call& call) {
  // Owned by the window in front, the box stays above it on a desktop
  // rather than coming up behind the window the user is looking at. It
  // lives on the heap: an owner that goes while the box is open takes it
  // along.
  QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
  box->setWindowTitle(call.title);
  box->setText(call.text);
  switch (call.icon) {
    case Msg_Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    case Msg_Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Msg_Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case Msg_Icon::Information: box->setIcon(QMessageBox::Information); break;
    case Msg_Icon::Question: box->setIcon(QMessageBox::Question); break;
  }
  switch (call.buttons) {
    case Msg_Buttons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case Msg_Buttons::Ok_Cancel:
      box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case Msg_Buttons::Yes_No: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Msg_Buttons::Yes_No_Cancel:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  Fit_Title(*box);
  box->setWindowModality(Qt::ApplicationModal);
  const int chosen = box->exec();
  delete box.data();
  switch (chosen) {
    case QMessageBox::Cancel: return Msg_Answer::Cancel;
    case QMessageBox::Yes: return Msg_Answer::Yes;
    case QMessageBox::No: return Msg_Answer::No;
    default: return Msg_Answer::Ok;
  }
}

}  // namespace

void Msg_Use_Real_Boxes() { Msg_Set_Presenter(Show_Real); }
