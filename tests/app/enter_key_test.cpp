// Enter and keypad Enter press a focused push button as Space does, in the
// windows of the program as it starts: the file dialogs, the editors, the
// whole-radio dialogs, the port setup, the password change, the About box,
// the model dialog and the message boxes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "app/about_box.h"
#include "app/form_type.h"
#include "data/shared_state.h"
#include "editors/alignment/frm_adj_txp.h"
#include "editors/channel/chann_record.h"
#include "editors/channel/frm_chann.h"
#include "editors/channel/frm_fm.h"
#include "editors/options/frm_option.h"
#include "editors/signalling/frm_2tone.h"
#include "editors/signalling/frm_5tone.h"
#include "editors/signalling/frm_dtmf.h"
#include "files/file_dialogs.h"
#include "link/link_texts.h"
#include "link/password_dialog.h"
#include "link/transfer_dialogs.h"
#include "support/app_fixture.h"
#include "support/grid_input.h"

namespace {
struct Press_Key {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
};
// Both Enter keys, and Space, which pressed a focused button already.
const Press_Key kEnter{"Enter", Qt::Key_Return, Qt::NoModifier};
const Press_Key kKeypad_Enter{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier};
const Press_Key kSpace{"Space", Qt::Key_Space, Qt::NoModifier};
const Press_Key kPress_Keys[] = {kEnter, kKeypad_Enter, kSpace};

// The button given the focus, as Tab gives it, in its active window.
bool Focus(QPushButton* b) {
  b->activateWindow();
  b->setFocus(Qt::TabFocusReason);
  Let_Events_Run();
  return b->hasFocus();
}

// A button of one of the windows, and what its press does.
struct Button_Case {
  std::string name;
  // Opens the window on a program just started and readies it; the button.
  std::function<QPushButton*(MDImain&)> open;
  // Whether the press has done its work, seen from outside the window.
  std::function<bool(const Msg_Recorder&)> done;
};

// One message box, saying text: the press's work, done once.
std::function<bool(const Msg_Recorder&)> Said(const QString& text) {
  return [text](const Msg_Recorder& rec) { return rec.Texts() == QStringList{text}; };
}

// Read and Write of an editor, without a serial port: the port's message,
// in the words of that editor.
template <class Window>
void Add_Editor(std::vector<Button_Case>& cases, const std::string& name, const Zh_En& port_text) {
  const auto port_error = Said(port_text.Get());
  cases.push_back({name + " Read", [](MDImain&) { return Forms::Load<Window>()->Command_read; }, port_error});
  cases.push_back({name + " Write", [](MDImain&) { return Forms::Load<Window>()->Command_Write; }, port_error});
}

// The image-file dialog the main window's command brings up, in folder,
// holding name.
template <class Dialog>
File_Dialog* Image_Dialog(void (MDImain::*command)(), MDImain& w, const QString& folder, const QString& name) {
  (w.*command)();
  File_Dialog* d = Forms::Find<Dialog>();
  d->Set_Folder(folder);
  d->Text1->setText(name);
  return d;
}

// The button of the window the main window's command brings up.
template <class Window>
std::function<QPushButton*(MDImain&)> Button_Of(void (MDImain::*command)(), QPushButton* Window::*button) {
  return [command, button](MDImain& w) {
    (w.*command)();
    return Forms::Find<Window>()->*button;
  };
}

template <class Window>
bool Gone() {
  return Forms::Find<Window>() == nullptr;
}

// Every window's buttons, as a table; `saves` is a folder the Save dialog
// stores into.
std::vector<Button_Case> Every_Window(const QString& saves) {
  const QString data = CV_TEST_DATA_DIR;
  const QString saved = saves + "/keys.dat";
  std::vector<Button_Case> cases = {
      {"Open dialog Confirm",
       [data](MDImain& w) {
         return Image_Dialog<Form_open_chann>(&MDImain::File_Open_Click, w, data, "startup_image.dat")->Command_enter;
       },
       [](const Msg_Recorder& rec) {
         return Gone<Form_open_chann>() && rec.Texts() == QStringList{"Succeed fold the parameter from file."};
       }},
      {"Open dialog Cancel",
       [data](MDImain& w) {
         return Image_Dialog<Form_open_chann>(&MDImain::File_Open_Click, w, data, "startup_image.dat")->Command_close;
       },
       [](const Msg_Recorder& rec) { return Gone<Form_open_chann>() && rec.calls.empty(); }},
      {"Save dialog Confirm",
       [saves](MDImain& w) {
         return Image_Dialog<Form_save_chann>(&MDImain::File_saveas_Click, w, saves, "keys.dat")->Command_enter;
       },
       [saved](const Msg_Recorder& rec) {
         return QFileInfo(saved).size() > 0 && rec.Texts() == QStringList{"Complete storing  parameter."};
       }},
      {"whole-radio Read", Button_Of(&MDImain::Prog_read_Click, &Form_Comm_Read::Command_read),
       Said(link_text::Port_Error_Reference.Get())},
      {"whole-radio Write", Button_Of(&MDImain::Prog_write_Click, &Form_Comm_Write::Command_Write),
       Said(link_text::Port_Error_Reference.Get())},
      {"port setup Confirm", Button_Of(&MDImain::proc_setup_Click, &Form_setup::Command_ok),
       Said(link_text::Port_Error_Short.Get())},
      {"port setup Cancel", Button_Of(&MDImain::proc_setup_Click, &Form_setup::Command1),
       [](const Msg_Recorder&) { return Gone<Form_setup>(); }},
      {"password change Write",
       [](MDImain& w) {
         w.PC_PassWord_Click();
         auto* p = Forms::Find<Form_Write_PassWord>();
         p->Text_New_Password_1->setText("1");
         p->Text_New_PassWord_2->setText("2");
         return p->Command_Write;
       },
       Said("Password is not consistent .")},
      {"About Confirm", Button_Of(&MDImain::about_Click, &frmAbout::cmdOk),
       [](const Msg_Recorder&) { return Gone<frmAbout>(); }},
      {"model Confirm",
       [](MDImain&) {
         Form_type* t = Forms::Load<Form_type>();
         t->Combo_type->setCurrentIndex(6);
         t->Combo_type_Click();
         return t->Command_enter;
       },
       [](const Msg_Recorder&) { return Band_Type == 6 && Gone<Form_type>(); }},
      {"channel editor Close",
       [](MDImain&) { return Forms::Load<frm_chann>()->Command_close; },
       [](const Msg_Recorder&) { return Gone<frm_chann>(); }},
  };
  Add_Editor<frm_chann>(cases, "channel editor", link_text::Port_Error_Reference);
  Add_Editor<frm_FM>(cases, "FM editor", link_text::Port_Error_Reference);
  Add_Editor<frm_option>(cases, "option editor", link_text::Port_Error_Short);
  Add_Editor<frm_dtmf>(cases, "DTMF editor", link_text::Port_Error_Short);
  Add_Editor<frm_2tone>(cases, "2-tone editor", link_text::Port_Error_Short);
  Add_Editor<frm_5tone>(cases, "5-tone editor", link_text::Port_Error_Short);
  Add_Editor<frm_Adj_Txp>(cases, "alignment editor", link_text::Port_Error_Short);
  return cases;
}

// A program started afresh for every press, without serial ports; message
// boxes are recorded.
class Enter_Key : public ::testing::Test {
protected:
  void Start() {
    No_Serial_Ports();
    w = Start_Program();
    Let_Events_Run();
    rec.Clear();
  }
  void TearDown() override { Stop_Program(w); }
  Msg_Recorder rec;
  std::unique_ptr<MDImain> w;
};
}  // namespace

TEST_F(Enter_Key, PressesTheFocusedButtonOfEveryWindowAsSpaceDoes) {
  QTemporaryDir saves;
  ASSERT_TRUE(saves.isValid());
  for (const Button_Case& c : Every_Window(saves.path()))
    for (const Press_Key& k : kPress_Keys) {
      SCOPED_TRACE(c.name + ", " + k.name);
      QFile::remove(saves.path() + "/keys.dat");
      Start();
      QPointer<QPushButton> b = c.open(*w);
      ASSERT_NE(b, nullptr);
      Let_Events_Run();
      EXPECT_TRUE(Focus(b));
      rec.Clear();
      EXPECT_FALSE(c.done(rec)) << "before the key";
      QTest::keyClick(b, k.key, k.mods);
      Let_Events_Run();
      EXPECT_TRUE(c.done(rec)) << "messages: " << rec.Texts().join(" | ").toStdString();
      Stop_Program(w);
    }
}

// However long a key is held, its repeats handed over as repeats, the
// button is pressed once, when it is let go. A disabled button is pressed by
// no key, nor a hidden one by Enter.
TEST_F(Enter_Key, AHeldKeyPressesOnceAndADisabledOrHiddenButtonNotAtAll) {
  const QString port_error = link_text::Port_Error_Reference.Get();  // the channel editor's
  for (const Press_Key& k : kPress_Keys) {
    SCOPED_TRACE(k.name);
    Start();
    frm_chann* chann = Forms::Load<frm_chann>();
    ASSERT_TRUE(Focus(chann->Command_read));
    rec.Clear();
    Hold_Key(chann->Command_read, k.key, k.mods, 5);
    Let_Events_Run();
    EXPECT_EQ(rec.Texts(), QStringList{port_error}) << "held";

    rec.Clear();
    chann->Command_Write->setEnabled(false);
    QTest::keyClick(chann->Command_Write, k.key, k.mods);
    Let_Events_Run();
    EXPECT_TRUE(rec.calls.empty()) << "disabled";

    if (k.key != Qt::Key_Space) {
      frm_Adj_Txp* adj = Forms::Load<frm_Adj_Txp>();
      ASSERT_TRUE(adj->Command_open->isHidden());
      QTest::keyClick(adj->Command_open, k.key, k.mods);
      Let_Events_Run();
      EXPECT_TRUE(Gone<Form_open_adj>()) << "hidden";
      EXPECT_TRUE(rec.calls.empty()) << "hidden";
    }
    Stop_Program(w);
  }
}

// A message box's focused button, the box's default one or not, is pressed
// once, held key or not: the box answers with that button, and no other
// button of the box is pressed.
TEST_F(Enter_Key, PressesTheFocusedButtonOfAMessageBoxOnce) {
  Start();
  const Msg_Handler recording = Msg_Set_Handler({});  // the real box
  struct Case {
    QMessageBox::StandardButton focused;
    Msg_Answer answer;
  } const cases[] = {{QMessageBox::Yes, Msg_Answer::Yes}, {QMessageBox::No, Msg_Answer::No}};
  for (const Case& c : cases)
    for (const Press_Key& k : kPress_Keys)
      for (int repeats : {0, 5}) {
        SCOPED_TRACE(std::string(k.name) + (c.focused == QMessageBox::Yes ? ", Yes" : ", No") +
                     (repeats ? ", held" : ""));
        int clicks = 0, others = 0;
        QTimer::singleShot(0, [&] {
          QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box) return;
          auto* focused = qobject_cast<QPushButton*>(box->button(c.focused));
          for (QAbstractButton* b : box->buttons())
            QObject::connect(b, &QAbstractButton::clicked, box, [&clicks, &others, b, focused] {
              ++(b == focused ? clicks : others);
            });
          EXPECT_TRUE(Focus(focused));
          Hold_Key(focused, k.key, k.mods, repeats);
          // A box the key left open is closed, so the test goes on and fails.
          if (box && box->isVisible()) box->done(-1);
        });
        EXPECT_EQ(Msg_Box("Go on?", Msg_Icon::Question, "Keys", Msg_Buttons::Yes_No_Cancel), c.answer);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(others, 0);
      }
  Msg_Set_Handler(recording);
}

// Enter where no button has the focus keeps its meaning there: the folder
// list of a Save dialog opens the highlighted folder and saves nothing, and
// a channel cell's box moves on to the next cell.
TEST_F(Enter_Key, KeepsItsMeaningOutsideAButton) {
  QTemporaryDir saves;
  ASSERT_TRUE(saves.isValid());
  ASSERT_TRUE(QDir(saves.path()).mkdir("sub"));
  for (const Press_Key& k : {kEnter, kKeypad_Enter}) {
    SCOPED_TRACE(k.name);
    Start();
    File_Dialog* d = Image_Dialog<Form_save_chann>(&MDImain::File_saveas_Click, *w, saves.path(), "keys.dat");
    d->Dir1->setFocus();
    QTest::keyClick(d->Dir1, Qt::Key_Down);  // the sub-folder, below the folder's own row
    QTest::keyClick(d->Dir1, k.key, k.mods);
    Let_Events_Run();
    EXPECT_EQ(d->Folder().toStdString(), (saves.path() + "/sub").toStdString());
    EXPECT_FALSE(QFileInfo::exists(saves.path() + "/keys.dat"));
    EXPECT_FALSE(QFileInfo::exists(saves.path() + "/sub/keys.dat"));
    EXPECT_FALSE(Gone<Form_save_chann>());
    d->Unload();

    frm_chann* chann = Forms::Load<frm_chann>();
    Let_Events_Run();
    Click_Grid_Cell(chann->MSF_Chann, 3, chann_col::Rx);
    ASSERT_TRUE(chann->Text_Edit->isVisible());
    ASSERT_EQ(Focus_In(chann->MSF_Chann), chann->Text_Edit);
    QTest::keyClick(chann->Text_Edit, k.key, k.mods);
    Let_Events_Run();
    EXPECT_EQ(chann->MSF_Chann->Col(), chann_col::Tx);
    EXPECT_TRUE(rec.calls.empty()) << rec.Texts().join(" | ").toStdString();
    Stop_Program(w);
  }
}
