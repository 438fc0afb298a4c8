// Text typed into a box and left open there, a grid's or one that stores
// its text when it is left, then the user saves, loads or closes instead of
// clicking elsewhere: the file holds what the box showed, the closed
// window's edit stays in the image, a file loaded keeps its values through
// a later leave, and a box whose leave refuses (a 5-tone frame of other than
// five digits) holds the save or the close up, staying over its cell with
// its text; a tab of the window chosen stores it first, as a click elsewhere
// would. Worked through the user's own paths: the window's buttons, the
// menu bar clicked, the close box, the tab bar.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "editors/alignment/frm_adj_txp.h"
#include "editors/editor_window.h"
#include "editors/channel/frm_chann.h"
#include "editors/channel/frm_fm.h"
#include "editors/options/frm_option.h"
#include "editors/signalling/frm_2tone.h"
#include "editors/signalling/frm_5tone.h"
#include "editors/signalling/frm_dtmf.h"
#include "editors/alignment/adj_area.h"
#include "editors/signalling/tone5_area.h"
#include "files/file_dialogs.h"
#include "files/image_file.h"
#include "platform/vb_grid.h"
#include "platform/vb_tabstrip.h"
#include "support/app_fixture.h"
#include "support/grid_input.h"
#include "support/spin.h"
#include "support/title_bar.h"

namespace {
using namespace chann_col;

const QString kSaved = "Complete storing  parameter.";
const QString kLoaded = "Succeed fold the parameter from file.";
const QString kFiveDigits = "Encode Digit is 5 Bits.";

// One editor window as the test works it: where the text is typed (a
// grid's cell, or a box that stores its text when it is left), another
// control of the window to leave it for, its Save and Close buttons (no
// Save where the window hides it), and the window itself.
struct Editor {
  QPointer<Vb_Form> form;  // gone once a closed window is freed
  Vb_Grid* grid = nullptr;
  QLineEdit* box = nullptr;
  QWidget* elsewhere = nullptr;
  QPushButton* save = nullptr;
  QPushButton* close = nullptr;
};

template <class W>
Editor Editor_Of(W* w, Vb_Grid* grid) {
  return {w, grid, nullptr, nullptr, w->Command_save, w->Command_close};
}
template <class W>
Editor Box_Of(W* w, QLineEdit* box, QWidget* elsewhere) {
  return {w, nullptr, box, elsewhere, w->Command_save->isVisibleTo(w) ? w->Command_save : nullptr,
          w->Command_close};
}

Editor Channels() {
  auto* w = Forms::Load<frm_chann>();
  return Editor_Of(w, w->MSF_Chann);
}
Editor Fm() {
  auto* w = Forms::Load<frm_FM>();
  return Editor_Of(w, w->MSF_Chann);
}
Editor Tone2() {
  auto* w = Forms::Load<frm_2tone>();
  return Editor_Of(w, w->MSF_Encode);
}
Editor Tone2_Decode_Tone() {
  auto* w = Forms::Load<frm_2tone>();
  w->TabStrip1->Click_Tab(2);
  return Box_Of(w, w->Text_A, w->Text_B);
}
Editor Tone5() {
  auto* w = Forms::Load<frm_5tone>();
  w->TabStrip1->Click_Tab(2);
  return Editor_Of(w, w->MSF_Encode);
}
Editor Vfo_Frequency() {
  auto* w = Forms::Load<frm_option>();
  return Box_Of(w, w->Text_Freq_a, w->Text_Freq_b);
}
Editor Band_Limit() {
  auto* w = Forms::Load<frm_Adj_Txp>();  // opens on the band limits
  return Box_Of(w, w->Text_Freq_H[0], w->Text_Freq_L[0]);
}

struct Box_Case {
  const char* name;
  Editor (*open)();
  int row, col;  // the grid's cell (a box of its own needs none)
  const char* typed;
  // The typed value, in an image or a file's table. The alignment area is
  // in no image file: its limits are looked for where the editor keeps them.
  std::function<bool(const Image_Table&)> holds;
  bool in_image = true;
};

bool Tone5_Frame(const Image_Table& t) {
  for (int k = 0; k < 5; ++k)
    if (t[Tone5_Encode_Row][k] != 5 - k) return false;
  return true;
}

const Box_Case kBoxes[] = {
    {"channel name", Channels, 1, Name, "abc",
     [](const Image_Table& t) { return t[256][0] == 'a' && t[256][1] == 'b' && t[256][2] == 'c'; }},
    {"channel RX", Channels, 1, Rx, "145.125",
     [](const Image_Table& t) { return t[0][0] == 0x00 && t[0][1] == 0x25 && t[0][2] == 0x51 && t[0][3] == 0x14; }},
    {"channel TX", Channels, 1, Tx, "146.250",
     [](const Image_Table& t) { return t[0][4] == 0x00 && t[0][5] == 0x50 && t[0][6] == 0x62 && t[0][7] == 0x14; }},
    {"FM name", Fm, 1, 2, "abc",
     // A name of three characters is stored from byte 10 on.
     [](const Image_Table& t) { return t[768][10] == 'A' && t[768][11] == 'B' && t[768][12] == 'C'; }},
    {"2-tone encode tone", Tone2, 4, 1, "1500",
     [](const Image_Table& t) { return t[723][0] == 0xDC && t[723][1] == 0x05; }},
    {"5-tone frame", Tone5, 1, 1, "54321", Tone5_Frame},
    {"2-tone decode tone", Tone2_Decode_Tone, 0, 0, "1500",
     [](const Image_Table& t) { return t[752][0] == 0xDC && t[752][1] == 0x05; }},
    {"VFO frequency", Vfo_Frequency, 0, 0, "145.125",
     [](const Image_Table& t) {
       const int digits[8] = {1, 4, 5, 1, 2, 5, 0, 0};
       for (int k = 0; k < 8; ++k)
         if (t[240][k] != digits[k]) return false;
       return true;
     }},
    {"band limit", Band_Limit, 0, 0, "170",
     [](const Image_Table&) { return Adj_Image[24][3] == 1 && Adj_Image[24][4] == 7 && Adj_Image[24][5] == 0; },
     false},
};

// The bytes of two image tables (column 16 is no byte of the radio).
bool Same_Bytes(const Image_Table& a, const Image_Table& b) {
  for (size_t r = 0; r < a.size(); ++r)
    for (int c = 0; c < 16; ++c)
      if (a[r][c] != b[r][c]) return false;
  return true;
}

class OpenEdit : public ::testing::Test {
public:
  void SetUp() override {
    No_Serial_Ports();
    w = Start_Program();
    Let_Events_Run();
    ASSERT_TRUE(dir.isValid());
    rec.Clear();
  }
  void TearDown() override { Stop_Program(w); }

  // The program started afresh: factory image, the channel editor alone.
  void Restart() {
    Stop_Program(w);
    w = Start_Program();
    Let_Events_Run();
    rec.Clear();
  }

  // A click on the cell, or on the box, then the keys typed over what the
  // box showed.
  QLineEdit* Type_Into(const Editor& e, int row, int col, const QString& typed) {
    QLineEdit* box = e.box;
    if (e.grid) {
      e.grid->scrollTo(e.grid->model()->index(row - 1, col));
      Click_Grid_Cell(e.grid, row, col);
      box = qobject_cast<QLineEdit*>(Focus_In(e.grid));
    } else {
      Click_Middle(box);
    }
    if (!box || Focus_In(box) != box) return nullptr;
    return ::Type_Over(box, typed) ? box : nullptr;
  }

  // A click on the middle of a control, where the window shows it: the
  // control takes the focus first, as a click gives it.
  static void Click_Middle(QWidget* c) {
    QWidget* top = c->window();
    const QPoint at = c->mapTo(top, c->rect().center());
    QWidget* target = top->childAt(at);
    if (target && (target->focusPolicy() & Qt::ClickFocus)) target->setFocus(Qt::MouseFocusReason);
    Click_At(top, at);
  }

  // A click on the close box in a child window's title bar: the pointer
  // comes over it, then the button goes down (the window takes the focus, as
  // a click gives it) and up.
  static void Click_Close_Box(QWidget* host) {
    const QPointF at = Title_Bar_Part(host, QStyle::SC_TitleBarCloseButton);
    const QPointF global = host->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(host, &move);
    host->setFocus(Qt::MouseFocusReason);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(host, &release);
  }

  // Leaving the edit after all: a click on another cell or control.
  static void Leave_Later(const Editor& e, const Box_Case& c) {
    if (e.grid) {
      Click_Grid_Cell(e.grid, c.row + 1, c.col);
      Click_Grid_Cell(e.grid, c.row + 1, 0);
    } else {
      Click_Middle(e.elsewhere);
    }
    Let_Events_Run();
  }

  // Another program takes the focus, and the user comes back.
  void Another_Program_For_A_While() {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(Spin_Until([&] { return other.isActiveWindow(); }, 20000));
    other.hide();
    w->activateWindow();
    ASSERT_TRUE(Spin_Until([&] { return w->isActiveWindow(); }, 20000));
  }

  // A menu of the menu bar opened by a click, then its item clicked.
  void Menu_Click(const char* menu, const char* item) {
    QMenuBar* bar = w->menuBar();
    QAction* m = w->Item(menu);
    Click_At(bar, bar->actionGeometry(m).center());
    QMenu* popup = m->menu();
    ASSERT_TRUE(Spin_Until([&] { return popup->isVisible(); }, 20000));
    Click_At(popup, popup->actionGeometry(w->Item(item)).center());
    Let_Events_Run();
  }

  // The image-file dialog up, the file named in it and Confirm clicked.
  template <class Dialog>
  Dialog* Confirm(const QString& name) {
    auto* d = Forms::Find<Dialog>();
    if (!d) return nullptr;
    d->Set_Folder(dir.path());
    d->Text1->setText(name);
    Click_Middle(d->Command_enter);
    return d;
  }

  std::optional<Image_Table> Saved(const QString& name) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return Image_File_Parse(f.readAll(), nullptr);
  }

  Msg_Recorder rec;
  std::unique_ptr<MDImain> w;
  QTemporaryDir dir;
};

// Each way of saving, loading or closing, from a box left open with typed
// text.
enum class Door { Save, Load, Close };
struct Action {
  const char* name;
  Door door;
  std::function<void(OpenEdit&, const Editor&)> run;
  bool window_save = false;  // the window's own Save button
  // Opens what the action needs before the editor of the case opens.
  std::function<void()> before = nullptr;
};
}  // namespace

TEST_F(OpenEdit, ASaveALoadOrACloseTakesWhatTheOpenBoxHolds) {
  const std::vector<Action> actions = {
      {"the window's Save", Door::Save, [](OpenEdit&, const Editor& e) { OpenEdit::Click_Middle(e.save); },
       true},
      {"File > Save As", Door::Save, [](OpenEdit& t, const Editor&) { t.Menu_Click("File", "File_saveas"); }},
      {"another program for a while, then File > Save As", Door::Save,
       [](OpenEdit& t, const Editor&) {
         t.Another_Program_For_A_While();
         t.Menu_Click("File", "File_saveas");
       }},
      {"another editor clicked and the editor clicked again, then File > Save As", Door::Save,
       [](OpenEdit& t, const Editor& e) {
         // Each click gives the focus first, which makes the clicked
         // editor the active one.
         Forms::Find<frm_dtmf>()->Text_XC->setFocus(Qt::MouseFocusReason);
         Let_Events_Run();
         QLineEdit* back = e.box ? e.box : qobject_cast<QLineEdit*>(Focus_In(e.grid));
         if (back && back->isVisible()) back->setFocus(Qt::MouseFocusReason);
         Let_Events_Run();
         t.Menu_Click("File", "File_saveas");
       },
       false, [] { Forms::Load<frm_dtmf>(); }},
      {"File > Open", Door::Load, [](OpenEdit& t, const Editor&) { t.Menu_Click("File", "File_Open"); }},
      {"the window's Close", Door::Close, [](OpenEdit&, const Editor& e) { OpenEdit::Click_Middle(e.close); }},
      {"the close box", Door::Close, [](OpenEdit&, const Editor& e) { OpenEdit::Click_Close_Box(e.form->Host()); }},
  };
  int files = 0;
  for (const Box_Case& c : kBoxes)
    for (const Action& a : actions) {
      SCOPED_TRACE(std::string(c.name) + ", " + a.name);
      if (a.before) a.before();
      const Editor e = c.open();
      Let_Events_Run();
      if (a.window_save && !e.save) {
        Restart();
        continue;  // the window shows no Save
      }
      ASSERT_FALSE(c.holds(Radio_Image)) << "the test types a value the image does not hold yet";
      // The file a load brings in: the image as it is before the typing.
      const Image_Table before = Radio_Image;
      QString why;
      ASSERT_TRUE(Image_File_Save(dir.filePath("before.dat"), before, &why)) << why.toStdString();
      QLineEdit* box = Type_Into(e, c.row, c.col, c.typed);
      ASSERT_NE(box, nullptr);
      rec.Clear();
      a.run(*this, e);
      Let_Events_Run();
      switch (a.door) {
        case Door::Save: {
          const auto* d = Forms::Find<Form_save_chann>();
          ASSERT_NE(d, nullptr);
          EXPECT_EQ(QApplication::activeWindow(), d) << "the dialog has the focus, not the box";
          const QString name = QString("f%1.dat").arg(++files);
          ASSERT_NE(Confirm<Form_save_chann>(name), nullptr);
          EXPECT_EQ(rec.Texts(), QStringList{kSaved});
          const auto file = Saved(name);
          ASSERT_TRUE(file.has_value());
          EXPECT_TRUE(c.holds(*file)) << "the file holds what the box showed";
          if (e.grid) {
            EXPECT_FALSE(box->isVisible());
          }
          Forms::Unload<Form_save_chann>();
          EXPECT_TRUE(c.holds(Radio_Image)) << "the image keeps the typed value";
          break;
        }
        case Door::Load:
          ASSERT_NE(Confirm<Form_open_chann>("before.dat"), nullptr);
          EXPECT_EQ(rec.Texts(), QStringList{kLoaded});
          Let_Events_Run();
          // The typed text went in before the load, which replaced it. On a
          // desktop the main window is active again once the dialog has gone,
          // and the focus comes back to the box the dialog took it from; the
          // box is then left, and stores none of it over the file.
          w->activateWindow();
          ASSERT_TRUE(Spin_Until([&] { return w->isActiveWindow(); }, 20000));
          if (box->isVisible() && !box->hasFocus()) box->setFocus(Qt::ActiveWindowFocusReason);
          Leave_Later(e, c);
          if (c.in_image) {
            EXPECT_TRUE(Same_Bytes(Radio_Image, before)) << "the image is the file, through a later leave";
          } else {
            EXPECT_TRUE(c.holds(Radio_Image)) << "the edit was ended as the load came";
          }
          break;
        case Door::Close:
          EXPECT_TRUE(!e.form || e.form->Unloaded());
          EXPECT_TRUE(rec.Texts().isEmpty()) << rec.Texts().join("|").toStdString();
          EXPECT_TRUE(c.holds(Radio_Image)) << "the image keeps the typed value";
          break;
      }
      Restart();
    }
}

// A frame of three digits is refused by its leave: neither a save nor a
// close goes ahead, each try saying why once, the box stays over its cell
// holding what was typed, and once the frame has its five digits the same
// Confirm saves it.
TEST_F(OpenEdit, AFrameTheLeaveRefusesHoldsTheSaveAndTheCloseUp) {
  const Editor e = Tone5();
  Let_Events_Run();
  QLineEdit* box = Type_Into(e, 1, 1, "123");
  ASSERT_NE(box, nullptr);
  const auto box_still_open = [&] {
    EXPECT_TRUE(e.form && !e.form->Unloaded());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "123");
    EXPECT_EQ(Widget_Over_Cell(e.grid, 1, 1), box);
    EXPECT_EQ(e.grid->Row(), 1);
    EXPECT_EQ(e.grid->Col(), 1);
  };
  const std::vector<std::pair<const char*, std::function<void()>>> closes = {
      {"the window's Close", [&] { Click_Middle(e.close); }},
      {"the close box", [&] { Click_Close_Box(e.form->Host()); }},
  };
  for (const auto& [name, close] : closes)
    for (int attempt = 1; attempt <= 3; ++attempt) {
      SCOPED_TRACE(std::string(name) + ", attempt " + std::to_string(attempt));
      rec.Clear();
      close();
      Let_Events_Run();
      EXPECT_EQ(rec.Texts(), QStringList{kFiveDigits});
      box_still_open();
    }
  for (const auto& save : {std::function<void()>([&] { e.save->click(); }),
                           std::function<void()>([&] { Menu_Click("File", "File_saveas"); })}) {
    rec.Clear();
    save();
    Let_Events_Run();
    auto* d = Confirm<Form_save_chann>("short.dat");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rec.Texts(), QStringList{kFiveDigits});
    EXPECT_FALSE(QFile::exists(dir.filePath("short.dat"))) << "nothing is saved";
    EXPECT_FALSE(d->Unloaded()) << "the dialog stays for a later try";
    box_still_open();
  }
  // The user completes the frame where the box still lies.
  for (QChar ch : QString("45")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(box, &press);
  }
  rec.Clear();
  Forms::Find<Form_save_chann>()->Command_enter->click();
  EXPECT_EQ(rec.Texts(), QStringList{kSaved});
  const auto file = Saved("short.dat");
  ASSERT_TRUE(file.has_value());
  for (int k = 0; k < 5; ++k) EXPECT_EQ((*file)[Tone5_Encode_Row][k], k + 1) << k;
  rec.Clear();
  e.close->click();
  EXPECT_TRUE(!e.form || e.form->Unloaded());
  EXPECT_TRUE(rec.Texts().isEmpty());
}

// A box whose leave refuses what was typed holds a save, a load, a close
// and the program's exit up, each with the leave's own message once, and no
// window goes. Most such leaves put a good text back in the box (emptied,
// the band's fallback or bound), so the next try goes ahead; the ANI check
// leaves the text as it was, and holds every try up until it is put right.
// The doors are taken with the focus still in the box: the File menu's
// commands, a close asked of the window (Ctrl+F4), the toolbar's exit.
TEST_F(OpenEdit, ABoxWhoseLeaveRefusesHoldsASaveALoadAndACloseUp) {
  struct Refusal {
    const char* name;
    Editor (*open)();
    QLineEdit* (*box)(const Editor&);
    const char* typed;
    QString message;
    bool kept;  // the leave leaves the refused text in the box
  };
  const auto own = [](const Editor& e) { return e.box; };
  const Refusal refusals[] = {
      {"2-tone decode tone", Tone2_Decode_Tone, own, "5000", "Frequency range 300Hz to 3000Hz", false},
      {"VFO frequency", Vfo_Frequency, own, "100", QString::fromUtf8("当前工作频率超出范围 ！"), false},
      {"band limit", Band_Limit, own, "200",
       "Receive frequency of upper limit can't more than the highest of work frequency. ", false},
      {"ANI", Vfo_Frequency, [](const Editor& e) -> QLineEdit* { return static_cast<frm_option*>(e.form.data())->Text_ANI; },
       "12", "ANI ID code length is 3 to 5 digit.", true},
  };
  enum class Door { Save_As, Open, Close, Exit, Toolbar_Exit };
  const std::pair<const char*, Door> doors[] = {{"File > Save As", Door::Save_As},
                                                {"File > Open", Door::Open},
                                                {"a close", Door::Close},
                                                {"File > Exit", Door::Exit},
                                                {"the toolbar's exit", Door::Toolbar_Exit}};
  int files = 0;
  for (const Refusal& r : refusals)
    for (const auto& [door_name, door] : doors) {
      SCOPED_TRACE(std::string(r.name) + ", " + door_name);
      Editor e = r.open();
      Let_Events_Run();
      e.box = r.box(e);
      QString why;
      ASSERT_TRUE(Image_File_Save(dir.filePath("other.dat"), Radio_Image, &why)) << why.toStdString();
      ASSERT_NE(Type_Into(e, 0, 0, r.typed), nullptr);
      const QString name = QString("r%1.dat").arg(++files);
      // One try at the door, the dialog asked for each time (the box that
      // takes the focus back comes in front of it): true when it went ahead.
      const auto go = [&] {
        rec.Clear();
        switch (door) {
          case Door::Save_As:
            w->File_saveas_Click();
            Confirm<Form_save_chann>(name);
            return QFile::exists(dir.filePath(name));
          case Door::Open:
            w->File_Open_Click();
            Confirm<Form_open_chann>("other.dat");
            return rec.Texts().contains(kLoaded);
          case Door::Close:
            e.form->Host()->close();
            Let_Events_Run();
            return !e.form || e.form->Unloaded();
          case Door::Exit:
          case Door::Toolbar_Exit:
            if (door == Door::Exit) w->Item("File_exit")->trigger();
            else w->Toolbar1->findChild<QAction*>("exit")->trigger();
            Let_Events_Run();
            return !w->isVisible();
        }
        return false;
      };
      EXPECT_FALSE(go()) << "held up";
      EXPECT_EQ(rec.Texts(), QStringList{r.message});
      ASSERT_TRUE(e.form && !e.form->Unloaded());
      EXPECT_NE(Forms::Find<frm_chann>(), nullptr) << "no window has gone";
      EXPECT_EQ(e.box->text() == r.typed, r.kept);
      const bool ahead = go();
      EXPECT_EQ(ahead, !r.kept) << "the next try";
      if (r.kept) {
        EXPECT_EQ(rec.Texts(), QStringList{r.message});
      }
      Restart();
    }
}

// A file opened while a box still holds typed text: the file's values are
// what the image and the window hold afterwards, and the box, left later,
// stores nothing over them.
TEST_F(OpenEdit, AFileOpenedOverAnOpenBoxKeepsTheFilesValues) {
  Image_Table other = Radio_Image;
  for (int c = 0; c < 16; ++c) other[256][c] = c < 3 ? 'x' : 0xFF;
  QString why;
  ASSERT_TRUE(Image_File_Save(dir.filePath("other.dat"), other, &why)) << why.toStdString();
  const Editor e = Channels();
  QLineEdit* box = Type_Into(e, 1, Name, "abc");
  ASSERT_NE(box, nullptr);
  Menu_Click("File", "File_Open");
  auto* d = Forms::Find<Form_open_chann>();
  ASSERT_NE(d, nullptr);
  d->Set_Folder(dir.path());
  d->Text1->setText("other.dat");
  rec.Clear();
  d->Command_enter->click();
  EXPECT_EQ(rec.Texts(), QStringList{"Succeed fold the parameter from file."});
  Let_Events_Run();
  EXPECT_EQ(Radio_Image[256][0], 'x');
  EXPECT_FALSE(box->isVisible());
  Click_Grid_Cell(e.grid, 3, Name);
  Click_Grid_Cell(e.grid, 4, 0);
  Let_Events_Run();
  EXPECT_EQ(Radio_Image[256][0], 'x') << "nothing typed before the load is stored over it";
  EXPECT_EQ(Radio_Image[256][1], 'x');
  EXPECT_EQ(e.grid->Text_At(1, Name).trimmed(), "xxx");
}

// The ways out of the channel editor that other commands take: the
// toolbar's option, channel and DTMF buttons, which close it before they
// open their window, and File > Exit. Whatever is typed into its open box
// goes in first, exactly as the window's own Close stores it: a good value
// as typed, one the leave replaces with its one message. Then the command
// goes on.
TEST_F(OpenEdit, TheToolbarsEditorsAndTheExitStoreWhatTheChannelEditorsBoxHolds) {
  struct Value {
    const char* name;
    int col;
    const char* typed;
    QString message;  // the leave's own, once; none for a good value
  };
  const Value values[] = {
      {"name", Name, "abc", {}},
      {"RX", Rx, "145.125", {}},
      {"TX", Tx, "146.250", {}},
      {"name too long", Name, "abcdefghijk", "The letter of channel name max 8 bit . "},
      {"RX out of band", Rx, "999", "Over the range of receive frequency ."},
      {"TX out of band", Tx, "999", "Over the range of transmit frequency ."},
  };
  const auto toolbar = [](const char* key, bool (*went_on)()) {
    return std::make_pair(key, std::function<bool(OpenEdit&)>([key, went_on](OpenEdit& t) {
                            QAction* a = t.w->Toolbar1->findChild<QAction*>(key);
                            Click_Middle(t.w->Toolbar1->widgetForAction(a));
                            Let_Events_Run();
                            return went_on();
                          }));
  };
  const std::pair<const char*, std::function<bool(OpenEdit&)>> ways[] = {
      toolbar("edit_option", [] { return Forms::Find<frm_option>() != nullptr; }),
      toolbar("edit_chann", [] { return Forms::Find<frm_chann>() != nullptr; }),
      toolbar("edit_dtmf", [] { return Forms::Find<frm_dtmf>() != nullptr; }),
      {"File > Exit",
       [](OpenEdit& t) {
         t.Menu_Click("File", "File_exit");
         return !t.w->isVisible();
       }},
  };
  // The value typed into row 1's box, left open there.
  const auto type = [&](const Value& v) {
    Restart();
    QPointer<frm_chann> c = Forms::Find<frm_chann>();
    EXPECT_NE(Type_Into(Editor_Of(c.data(), c->MSF_Chann), 1, v.col, v.typed), nullptr);
    rec.Clear();
    return c;
  };
  for (const Value& v : values) {
    // What the window's own Close stores, and says.
    QPointer<frm_chann> c = type(v);
    Click_Middle(c->Command_close);
    Let_Events_Run();
    ASSERT_TRUE(!c || c->Unloaded()) << v.name;
    const QStringList said = rec.Texts();
    EXPECT_EQ(said, v.message.isEmpty() ? QStringList() : QStringList{v.message}) << v.name;
    const Image_Table closed = Radio_Image;
    for (const auto& [way, go] : ways) {
      SCOPED_TRACE(std::string(v.name) + ", " + way);
      c = type(v);
      EXPECT_TRUE(go(*this)) << "the command goes on";
      EXPECT_EQ(rec.Texts(), said);
      EXPECT_TRUE(!c || c->Unloaded());
      // The edited channel's record and name (the option editor, once
      // open, stores its own area as it shows it).
      for (int row : {0, 256})
        EXPECT_TRUE(std::equal(closed[row].begin(), closed[row].begin() + 16, Radio_Image[row].begin()))
            << "row " << row << " holds what the Close stores";
    }
  }
  // A good value is in the image as typed.
  for (const Box_Case& b : kBoxes)
    if (b.open == Channels) {
      SCOPED_TRACE(b.name);
      const Value v{b.name, b.col, b.typed, {}};
      type(v);
      EXPECT_TRUE(ways[0].second(*this));
      EXPECT_TRUE(b.holds(Radio_Image));
    }
}

namespace {
Editor Dtmf_Code() {
  auto* w = Forms::Load<frm_dtmf>();
  return Box_Of(w, w->Text_XC, w->Text_JT);
}

// What the text boxes of a window show (a hidden box nothing), in sorted
// order: a box floated over a grid moves among its siblings.
QStringList Shown_Boxes(const QWidget* form) {
  QStringList out;
  for (const Vb_Text* b : form->findChildren<Vb_Text*>()) out << (b->isHidden() ? QString("(hidden)") : b->text());
  out.sort();
  return out;
}
}  // namespace

// Default pressed while a box or a cell holds typed text not yet left gives
// exactly the factory values, as it gives them with no box open: the open
// edit is dropped (or stored by the click's own leave) before the factory
// values replace it, the channel grid's cell too, and no later leave stores
// it. Afterwards every box of the window shows what the window shows when
// it is opened afresh on the image, so none shows text the image does not
// hold.
TEST_F(OpenEdit, DefaultOverAnOpenEditLeavesNoBoxShowingWhatTheImageDoesNotHold) {
  const auto tone5_frame2 = [](const Image_Table& t) {
    return t[Tone5_Encode_Row][5] == 1 && t[Tone5_Encode_Row][6] == 2 && t[Tone5_Encode_Row][7] == 3 &&
           t[Tone5_Encode_Row][8] == 0xFF;
  };
  const Box_Case cases[] = {
      kBoxes[0],  // channel name: stored
      kBoxes[3],  // FM name
      kBoxes[4],  // 2-tone encode tone
      {"5-tone frame 2 of three digits", Tone5, 1, 2, "123", tone5_frame2},
      kBoxes[6],  // 2-tone decode tone
      {"DTMF code", Dtmf_Code, 0, 0, "123",
       [](const Image_Table& t) { return t[672][0] == 1 && t[672][1] == 2 && t[672][2] == 3; }},
      kBoxes[7],  // VFO frequency
      kBoxes[8],  // band limit
  };
  for (const Box_Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Editor e = c.open();
    Let_Events_Run();
    // The factory values, as Default gives them with no box open.
    Click_Middle(static_cast<Editor_Window*>(e.form.data())->Command_def);
    Let_Events_Run();
    const Image_Table factory = Radio_Image;
    const Adj_Table adj_factory = Adj_Image;
    ASSERT_NE(Type_Into(e, c.row, c.col, c.typed), nullptr);
    Click_Middle(static_cast<Editor_Window*>(e.form.data())->Command_def);
    Let_Events_Run();
    EXPECT_TRUE(rec.Texts().isEmpty()) << rec.Texts().join("|").toStdString();
    EXPECT_FALSE(c.holds(Radio_Image));
    EXPECT_TRUE(Same_Bytes(Radio_Image, factory) && Adj_Image == adj_factory) << "exactly the factory values";
    // Nothing typed before Default comes in later.
    Leave_Later(e, c);
    EXPECT_TRUE(Same_Bytes(Radio_Image, factory) && Adj_Image == adj_factory);
    EXPECT_TRUE(rec.Texts().isEmpty()) << rec.Texts().join("|").toStdString();
    const QStringList shown = Shown_Boxes(e.form);
    e.form->Tear_Down();
    Let_Events_Run();
    const Editor fresh = c.open();
    Let_Events_Run();
    EXPECT_EQ(shown, Shown_Boxes(fresh.form));
    Restart();
  }
}

namespace {
// What a window shows: the text of every text box and list and the state of
// every check box it shows, and the texts of its grids' cells, in sorted
// order (a box floated over a grid moves among its siblings).
QStringList Shown(const QWidget* form) {
  QStringList out;
  for (const QWidget* c : form->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(form)) continue;
    if (auto* b = qobject_cast<const Vb_Text*>(c)) out << "box " + b->text();
    if (auto* l = qobject_cast<const Vb_Combo*>(c)) out << "list " + l->Text();
    if (auto* k = qobject_cast<const Vb_Check*>(c)) out << QString("check %1").arg(k->Value());
    if (auto* g = qobject_cast<const Vb_Grid*>(c))
      for (int r = 1; r < g->Rows(); ++r)
        for (int col = 0; col < g->Cols(); ++col) out << QString("cell %1,%2 ").arg(r).arg(col) + g->Text_At(r, col);
  }
  out.sort();
  return out;
}
}  // namespace

// File > Open of an image file while an editor is open and active: at once
// the window shows what the file holds, exactly as it shows it when opened
// afresh on the image, the 2-tone and 5-tone windows too; and the box or cell
// that held another value before, entered and left without a key typed,
// stores nothing. The file differs from the factory image in one value of
// each window, typed there by the user before.
TEST_F(OpenEdit, AFileOpenedIsWhatEveryOpenWindowShowsAndAnUntypedLeaveStoresNothing) {
  const Box_Case cases[] = {
      kBoxes[1],  // channel RX
      kBoxes[3],  // FM name
      kBoxes[4],  // 2-tone encode tone
      kBoxes[5],  // 5-tone frame
      kBoxes[6],  // 2-tone decode tone
      kBoxes[7],  // VFO frequency
      {"DTMF code", Dtmf_Code, 0, 0, "123",
       [](const Image_Table& t) { return t[672][0] == 1 && t[672][1] == 2 && t[672][2] == 3; }},
  };
  for (const Box_Case& c : cases) {
    SCOPED_TRACE(std::string("typed for the file: ") + c.name);
    const Editor e = c.open();
    Let_Events_Run();
    ASSERT_NE(Type_Into(e, c.row, c.col, c.typed), nullptr);
    Leave_Later(e, c);
    ASSERT_TRUE(c.holds(Radio_Image));
    e.form->Tear_Down();
    Let_Events_Run();
  }
  const Image_Table file = Radio_Image;
  QString why;
  ASSERT_TRUE(Image_File_Save(dir.filePath("changed.dat"), file, &why)) << why.toStdString();

  for (const Box_Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const Editor e = c.open();
    Activate_Child(e.form);
    ASSERT_FALSE(c.holds(Radio_Image));
    Menu_Click("File", "File_Open");
    ASSERT_NE(Confirm<Form_open_chann>("changed.dat"), nullptr);
    Let_Events_Run();
    ASSERT_EQ(rec.Texts(), QStringList{kLoaded});
    ASSERT_TRUE(Same_Bytes(Radio_Image, file));
    const QStringList shown = Shown(e.form);
    // Entered and left, no key typed.
    if (e.grid) {
      Click_Grid_Cell(e.grid, c.row, c.col);
      Click_Grid_Cell(e.grid, c.row, 0);
    } else {
      Click_Middle(e.box);
      Click_Middle(e.elsewhere);
    }
    Let_Events_Run();
    EXPECT_TRUE(Same_Bytes(Radio_Image, file)) << "nothing stored that was not typed";
    EXPECT_TRUE(c.holds(Radio_Image));
    EXPECT_EQ(rec.Texts(), QStringList{kLoaded});
    e.form->Tear_Down();
    Let_Events_Run();
    const Editor fresh = c.open();
    Let_Events_Run();
    EXPECT_EQ(shown, Shown(fresh.form)) << "the window showed the file at once";
  }
}

namespace {
// A control of a window that has a tab strip, by the page it lies on.
struct Paged {
  Vb_Form* (*open)();
  int page;  // the tab of its page
  // The grid whose cell (row, col) opens the box or list, or the box or
  // list itself.
  QWidget* (*control)(Vb_Form*);
  int row = 0, col = 0;
};

template <class W>
Vb_Form* Load_Form() {
  return Forms::Load<W>();
}
frm_2tone* Tone2_Of(Vb_Form* f) { return static_cast<frm_2tone*>(f); }
frm_5tone* Tone5_Of(Vb_Form* f) { return static_cast<frm_5tone*>(f); }
frm_Adj_Txp* Adj_Of(Vb_Form* f) { return static_cast<frm_Adj_Txp*>(f); }

bool Word_At(const Image_Table& t, int row, int byte, int value) {
  return t[row][byte] == (value & 0xFF) && t[row][byte + 1] == (value >> 8);
}

// A left click on tab i of a strip, where its bar shows it.
void Click_Tab_Of(Vb_TabStrip* strip, int i) {
  QTabBar* bar = strip->Bar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i - 1).center());
}
}  // namespace

// Text typed into a box, a cell's box or a pick from a list, and then a tab
// of the window chosen: a click on the selected tab or on another, or the
// wheel or an arrow key once the keys (Shift+Tab) have given the tabs the
// focus. What was typed goes into the image first, as a click anywhere else
// stores it, with the leave's one message for a value out of range: File >
// Save As then saves it (the alignment image holds its own). A leave that
// refuses the value holds the tab where it was, its box keeping the focus
// and what its leave left in it.
TEST_F(OpenEdit, ATabChosenTakesWhatTheOpenBoxHolds) {
  const QString range = "Frequency range 300Hz to 3000Hz";
  const QString upper_limit = "Receive frequency of upper limit can't more than the highest of work frequency. ";
  const Paged tone2_encode{Load_Form<frm_2tone>, 1, [](Vb_Form* f) -> QWidget* { return Tone2_Of(f)->MSF_Encode; },
                           5, 1};
  const Paged tone5_frame{Load_Form<frm_5tone>, 2, [](Vb_Form* f) -> QWidget* { return Tone5_Of(f)->MSF_Encode; },
                          1, 1};
  const auto tone2 = [](QWidget* (*control)(Vb_Form*), int page, int row = 0, int col = 0) {
    return Paged{Load_Form<frm_2tone>, page, control, row, col};
  };
  const auto adj = [](QWidget* (*control)(Vb_Form*), int page) {
    return Paged{Load_Form<frm_Adj_Txp>, page, control};
  };
  struct Case {
    const char* name;
    Paged where;
    const char* typed;  // typed over what the box shows; none: a pick by the Down key
    // The value in a table of the radio image (the alignment image is looked
    // for where the editor keeps it), picked the list's pick.
    std::function<bool(const Image_Table&, int picked)> holds;
    QStringList says = {};  // the leave's message
    bool turns = true;  // the leave accepts: the tab turns
    const char* kept = nullptr;  // a refused box's text afterwards
  } const cases[] = {
      {"2-tone encode cell", tone2_encode, "1600", [](const Image_Table& t, int) { return Word_At(t, 724, 0, 1600); }},
      {"2-tone encode cell out of range, stored empty", tone2_encode, "5000",
       [](const Image_Table& t, int) { return Word_At(t, 724, 0, 0); }, {range}},
      {"2-tone duration list", tone2([](Vb_Form* f) -> QWidget* { return Tone2_Of(f)->Combo_Enc_ys1; }, 1), nullptr,
       [](const Image_Table& t, int picked) { return t[735][0] == picked; }},
      {"2-tone decode tone A", tone2([](Vb_Form* f) -> QWidget* { return Tone2_Of(f)->Text_A; }, 2), "1500",
       [](const Image_Table& t, int) { return Word_At(t, 752, 0, 1500) && Word_At(t, 752, 8, 6693); }},
      {"2-tone decode tone D", tone2([](Vb_Form* f) -> QWidget* { return Tone2_Of(f)->Text_D; }, 2), "2500",
       [](const Image_Table& t, int) { return Word_At(t, 752, 6, 2500) && Word_At(t, 752, 14, 4016); }},
      {"2-tone decode tone out of range, refused", tone2([](Vb_Form* f) -> QWidget* { return Tone2_Of(f)->Text_B; }, 2),
       "5000", [](const Image_Table& t, int) { return Word_At(t, 752, 2, 0xFFFF) && Word_At(t, 752, 10, 0xFFFF); },
       {range}, false, ""},
      {"2-tone decode cell's list",
       tone2([](Vb_Form* f) -> QWidget* { return Tone2_Of(f)->MSF_Decode; }, 2, 1, 2), nullptr,
       [](const Image_Table& t, int picked) { return t[736][1] == picked; }},
      {"5-tone frame", tone5_frame, "54321", [](const Image_Table& t, int) { return Tone5_Frame(t); }},
      {"5-tone frame of three digits, refused", tone5_frame, "123",
       [](const Image_Table& t, int) {
         return t[Tone5_Encode_Row][0] == 1 && t[Tone5_Encode_Row][2] == 3 && t[Tone5_Encode_Row][3] == 0xFF;
       },
       {kFiveDigits}, false, "123"},
      {"5-tone encode cell's list",
       {Load_Form<frm_5tone>, 2, [](Vb_Form* f) -> QWidget* { return Tone5_Of(f)->MSF_Encode; }, 1, 4}, nullptr,
       [](const Image_Table& t, int picked) { return t[Tone5_Encode_Row][15] == picked; }},
      {"5-tone standards cell's list",
       {Load_Form<frm_5tone>, 1, [](Vb_Form* f) -> QWidget* { return Tone5_Of(f)->MSF_Chann; }, 3, 2}, nullptr,
       [](const Image_Table& t, int picked) { return t[Tone5_Std_Row + 2][1] == picked; }},
      {"band limit from", adj([](Vb_Form* f) -> QWidget* { return Adj_Of(f)->Text_Freq_L[2]; }, 5), "415",
       [](const Image_Table&, int) { return Adj_Image[26][0] == 4 && Adj_Image[26][1] == 1 && Adj_Image[26][2] == 5; }},
      {"band limit to", adj([](Vb_Form* f) -> QWidget* { return Adj_Of(f)->Text_Freq_H[0]; }, 5), "170",
       [](const Image_Table&, int) { return Adj_Image[24][3] == 1 && Adj_Image[24][4] == 7 && Adj_Image[24][5] == 0; }},
      {"band limit out of range, refused", adj([](Vb_Form* f) -> QWidget* { return Adj_Of(f)->Text_Freq_H[0]; }, 5),
       "200",
       [](const Image_Table&, int) { return Adj_Image[24][3] == 1 && Adj_Image[24][4] == 7 && Adj_Image[24][5] == 9; },
       {upper_limit}, false, "179"},
      {"TX power", adj([](Vb_Form* f) -> QWidget* { return Adj_Of(f)->Text_TXP_VHF[3]; }, 1), "37",
       [](const Image_Table&, int) { return Adj_Image[0][3] == 37; }},
      {"squelch level", adj([](Vb_Form* f) -> QWidget* { return Adj_Of(f)->Text_SQ_VHF[2]; }, 3), "55",
       [](const Image_Table&, int) { return Adj_Image[Sql_Rows[0]][2] == 55; }},
      {"deviation list", adj([](Vb_Form* f) -> QWidget* { return Adj_Of(f)->Combo_Voice_Dev; }, 4), nullptr,
       [](const Image_Table&, int picked) { return Adj_Image[16][0] == picked; }},
  };
  enum class By { Selected, Other, Wheel, Key };
  const std::pair<const char*, By> doors[] = {{"a click on the selected tab", By::Selected},
                                              {"a click on another tab", By::Other},
                                              {"the wheel on the focused tabs", By::Wheel},
                                              {"an arrow key on the focused tabs", By::Key}};
  int files = 0;
  for (const Case& c : cases)
    for (const auto& [door_name, by] : doors) {
      SCOPED_TRACE(std::string(c.name) + ", " + door_name);
      Vb_Form* f = c.where.open();
      Let_Events_Run();
      auto* strip = f->findChild<Vb_TabStrip*>();
      ASSERT_NE(strip, nullptr);
      Click_Tab_Of(strip, c.where.page);
      Let_Events_Run();
      ASSERT_EQ(strip->Selected(), c.where.page);
      // Into the box or list as a user goes: a click on the cell or the
      // box, Tab to a list.
      QWidget* control = c.where.control(f);
      if (auto* g = qobject_cast<Vb_Grid*>(control)) {
        Click_Grid_Cell(g, c.where.row, c.where.col);
      } else if (c.typed) {
        Click_Middle(control);
      } else {
        control->setFocus(Qt::TabFocusReason);
      }
      QWidget* into = QApplication::focusWidget();
      ASSERT_TRUE(into && f->isAncestorOf(into));
      int picked = -1;
      if (c.typed) {
        if (c.turns) {
          ASSERT_FALSE(c.holds(Radio_Image, picked)) << "the test types a value the image does not hold yet";
        }
        ASSERT_TRUE(::Type_Over(qobject_cast<QLineEdit*>(into), c.typed));
      } else {
        QTest::keyClick(into, Qt::Key_Down);
        auto* list = qobject_cast<Vb_Combo*>(into);
        ASSERT_NE(list, nullptr);
        picked = list->List_Index();
        ASSERT_TRUE(c.holds(Radio_Image, picked)) << "a pick is stored as it is made";
      }
      Let_Events_Run();
      rec.Clear();
      const int other = c.where.page < strip->Tabs_Count() ? c.where.page + 1 : c.where.page - 1;
      const bool focus_moves = by == By::Wheel || by == By::Key;
      if (focus_moves) {
        // The keys bring the focus to the tabs: that leaves a box of its
        // own, and one that refuses keeps the focus.
        strip->Bar()->setFocus(Qt::BacktabFocusReason);
        Let_Events_Run();
        if (!c.turns && !qobject_cast<Vb_Grid*>(control)) {
          EXPECT_FALSE(strip->Bar()->hasFocus());
          Restart();
          continue;
        }
        ASSERT_TRUE(strip->Bar()->hasFocus());
      }
      switch (by) {
        case By::Selected: Click_Tab_Of(strip, c.where.page); break;
        case By::Other: Click_Tab_Of(strip, other); break;
        case By::Wheel: {
          QTabBar* bar = strip->Bar();
          const QPointF at = bar->rect().center();
          QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, other > c.where.page ? -120 : 120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(bar, &wheel);
          break;
        }
        case By::Key: QTest::keyClick(strip->Bar(), other > c.where.page ? Qt::Key_Right : Qt::Key_Left); break;
      }
      Let_Events_Run();
      const int chosen = by == By::Selected ? c.where.page : other;
      EXPECT_EQ(rec.Texts(), c.says);
      EXPECT_EQ(strip->Selected(), c.turns ? chosen : c.where.page);
      if (!c.turns) {
        auto* box = qobject_cast<QLineEdit*>(into);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), c.kept);
        EXPECT_EQ(QApplication::focusWidget(), box) << Widget_Name(QApplication::focusWidget());
        EXPECT_TRUE(c.holds(Radio_Image, picked)) << "what the leave stores, the tab held";
        Restart();
        continue;
      }
      rec.Clear();
      Menu_Click("File", "File_saveas");
      const QString name = QString("t%1.dat").arg(++files);
      ASSERT_NE(Confirm<Form_save_chann>(name), nullptr);
      EXPECT_EQ(rec.Texts(), QStringList{kSaved}) << "nothing more to say";
      const auto file = Saved(name);
      ASSERT_TRUE(file.has_value());
      EXPECT_TRUE(c.holds(*file, picked)) << "the file holds what the box showed";
      Restart();
    }
}
