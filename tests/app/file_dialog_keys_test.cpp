// The file dialogs by keys alone, as a user without a mouse works them: Tab
// from control to control, the arrow keys in the lists, Enter (or keypad
// Enter) on a highlighted folder to open it, and Enter on Confirm.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>

#include "data/image_map.h"
#include "files/file_dialogs.h"
#include "files/image_file.h"
#include "support/app_fixture.h"

namespace {
// The key, as the keyboard hands it to whatever has the focus.
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
  QTest::keyClick(focus, key, mods);
  Let_Events_Run();
}

// Tab pressed until target has the focus, a few times round the dialog at
// most: false when Tab never reaches it.
bool Tab_To(QWidget* target) {
  for (int i = 0; i < 30 && !target->hasFocus(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    QTest::keyClick(focus, Qt::Key_Tab);
    Let_Events_Run();
  }
  return target->hasFocus();
}

// The text of the row list highlights, its indent aside; empty when no
// row is highlighted.
QString Highlighted(const QListWidget* list) {
  const QList<QListWidgetItem*> picked = list->selectedItems();
  return picked.isEmpty() ? QString() : picked.front()->text().trimmed();
}

// The arrow key pressed in list until its highlighted row reads name (its
// indent aside), a row at a time: false when it never does.
bool Arrow_To(QListWidget* list, Qt::Key arrow, const QString& name) {
  for (int i = 0; i < 40; ++i) {
    if (Highlighted(list) == name) return true;
    QTest::keyClick(list, arrow);
    Let_Events_Run();
  }
  return false;
}

// The character typed, as the keyboard hands it to whatever has the focus.
void Type(char ch) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
  QTest::keyClick(focus, ch);
  Let_Events_Run();
}

// The folder whose row in the dialog's folder list reads name (its indent
// aside) opened by keys: Tab into the folder list, the arrow keys to the
// row, Enter. False when it is not then the dialog's folder.
bool Open_Folder(File_Dialog* d, const QString& name) {
  if (!Tab_To(d->Dir1)) return false;
  int row = -1;
  for (int i = 0; i < d->Dir1->count(); ++i)
    if (d->Dir1->item(i)->text().trimmed() == name) row = i;
  if (!Arrow_To(d->Dir1, row < d->Dir1->currentRow() ? Qt::Key_Up : Qt::Key_Down, name)) return false;
  QTest::keyClick(d->Dir1, Qt::Key_Return);
  Let_Events_Run();
  return QFileInfo(d->Folder()).fileName() == name;
}

// The file dialog in front, its window the active one.
void To_Front(File_Dialog* d) {
  d->window()->activateWindow();
  Let_Events_Run();
}

// The folder the dialogs start in, for the time of a test.
class Start_Folder {
public:
  explicit Start_Folder(const QString& path) : before_(QDir::currentPath()) { QDir::setCurrent(path); }
  ~Start_Folder() { QDir::setCurrent(before_); }

private:
  QString before_;
};

void Write_File(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every file dialog, as the program brings it up: its suffix, and how it
// opens on the started program.
struct Dialog_Case {
  const char* name;
  const char* suffix;
  std::function<File_Dialog*(MDImain&)> open;
};
const Dialog_Case kDialogs[] = {
    {"image open", ".dat", [](MDImain& m) { m.File_Open_Click(); return Forms::Find<Form_open_chann>(); }},
    {"image save", ".dat", [](MDImain& m) { m.File_saveas_Click(); return Forms::Find<Form_save_chann>(); }},
    {"alignment open", ".adj", [](MDImain&) { return Forms::Reload<Form_open_adj>(); }},
    {"alignment save", ".adj", [](MDImain&) { return Forms::Reload<Form_save_adj>(); }},
    {"signalling open", ".sig", [](MDImain&) { return Forms::Reload<Form_open_sig>(); }},
    {"signalling save", ".sig", [](MDImain&) { return Forms::Reload<Form_save_sig>(); }},
    {"option open", ".menu", [](MDImain&) { return Forms::Reload<Form_open_menu>(); }},
    {"option save", ".menu", [](MDImain&) { return Forms::Reload<Form_save_menu>(); }},
};

// A program started afresh, without serial ports; message boxes recorded.
class File_Dialog_Keys : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(top.isValid());
    ASSERT_TRUE(QDir(top.path()).mkdir("aaa") && QDir(top.path()).mkdir("sub"));
    No_Serial_Ports();
    w = Start_Program();
    w->activateWindow();
    Let_Events_Run();
    rec.Clear();
  }
  void TearDown() override { Stop_Program(w); }
  QTemporaryDir top;
  Msg_Recorder rec;
  std::unique_ptr<MDImain> w;
};
}  // namespace

// File > Save As, then keys alone: into the folder list, down to a
// sub-folder, Enter opens it; the name typed into the name box; Enter on
// Confirm. The file lands in the sub-folder, not where the dialog began.
TEST_F(File_Dialog_Keys, ASaveByKeysAloneLandsInTheSubFolderChosen) {
  const Start_Folder start(top.path());
  w->File_saveas_Click();
  auto* d = Forms::Find<Form_save_chann>();
  ASSERT_NE(d, nullptr);
  To_Front(d);
  ASSERT_TRUE(Tab_To(d->Dir1));
  ASSERT_TRUE(Arrow_To(d->Dir1, Qt::Key_Down, "sub"));
  ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_Return));
  EXPECT_EQ(d->Folder().toStdString(), top.filePath("sub").toStdString());
  ASSERT_TRUE(Tab_To(d->Text1));
  ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_A, Qt::ControlModifier));
  QTest::keyClicks(d->Text1, "keys.dat");
  ASSERT_TRUE(Tab_To(d->Command_enter));
  ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_Return));
  EXPECT_EQ(rec.Texts(), QStringList{"Complete storing  parameter."});
  EXPECT_TRUE(QFileInfo(top.filePath("sub/keys.dat")).size() > 0);
  EXPECT_FALSE(QFileInfo::exists(top.filePath("keys.dat")));
  EXPECT_EQ(Forms::Find<Form_save_chann>(), nullptr);
}

// File > Open from a sub-folder, then keys alone: up the folder list to
// the parent, keypad Enter opens it; into the file list, the arrow keys
// highlight the file, which fills the name box; Enter on Confirm loads it.
TEST_F(File_Dialog_Keys, AnOpenByKeysAloneFromTheParentFolderTakesTheFile) {
  Image_Table other{}, wanted{};
  for (auto& row : other) row.fill(0x11);
  for (auto& row : wanted) row.fill(0x5A);
  ASSERT_NO_FATAL_FAILURE(Write_File(top.filePath("a.dat"), Image_File_Text(other)));
  ASSERT_NO_FATAL_FAILURE(Write_File(top.filePath("b.dat"), Image_File_Text(wanted)));
  const Start_Folder start(top.filePath("sub"));
  w->File_Open_Click();
  auto* d = Forms::Find<Form_open_chann>();
  ASSERT_NE(d, nullptr);
  To_Front(d);
  ASSERT_TRUE(Tab_To(d->Dir1));
  ASSERT_TRUE(Arrow_To(d->Dir1, Qt::Key_Up, QFileInfo(top.path()).fileName()));
  ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_Enter, Qt::KeypadModifier));
  EXPECT_EQ(d->Folder().toStdString(), QDir(top.path()).absolutePath().toStdString());
  ASSERT_TRUE(Tab_To(d->File1));
  ASSERT_TRUE(Arrow_To(d->File1, Qt::Key_Down, "b.dat"));
  EXPECT_EQ(d->Text1->text().toStdString(), "b.dat");
  ASSERT_TRUE(Tab_To(d->Command_enter));
  ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_Return));
  EXPECT_EQ(rec.Texts(), QStringList{"Succeed fold the parameter from file."});
  EXPECT_TRUE(Image_File_Text(Radio_Image) == Image_File_Text(wanted)) << "another file was loaded";
  EXPECT_EQ(File_Path.toStdString(), top.filePath("b.dat").toStdString());
}

// Every file dialog alike: Enter and keypad Enter on a highlighted folder
// open it, and each arrow key that moves the file list's highlight puts
// that file's name into the name box. Tabbing into the file list, which
// only marks a row without highlighting it, leaves the name box as it is;
// the first Down then highlights the first file.
TEST_F(File_Dialog_Keys, EveryDialogOpensAFolderByEnterAndFillsTheNameByArrows) {
  const Start_Folder start(top.path());
  for (const Dialog_Case& c : kDialogs) {
    SCOPED_TRACE(c.name);
    const QString first = QString("first") + c.suffix, second = QString("second") + c.suffix,
                  third = QString("third") + c.suffix;
    for (const QString& name : {first, second, third}) ASSERT_NO_FATAL_FAILURE(Write_File(top.filePath(name), "x"));
    File_Dialog* d = c.open(*w);
    ASSERT_NE(d, nullptr);
    d->Show_Dialog();
    To_Front(d);
    ASSERT_TRUE(Tab_To(d->Dir1));
    ASSERT_TRUE(Arrow_To(d->Dir1, Qt::Key_Down, "sub"));
    ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_Return));
    EXPECT_EQ(d->Folder().toStdString(), top.filePath("sub").toStdString());
    ASSERT_TRUE(Arrow_To(d->Dir1, Qt::Key_Up, QFileInfo(top.path()).fileName()));
    ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_Enter, Qt::KeypadModifier));
    EXPECT_EQ(d->Folder().toStdString(), QDir(top.path()).absolutePath().toStdString());

    const QString at_start = d->Text1->text();
    ASSERT_TRUE(Tab_To(d->File1));
    EXPECT_EQ(d->Text1->text().toStdString(), at_start.toStdString()) << "the focus came in";
    const struct {
      Qt::Key key;
      QString name;
    } moves[] = {{Qt::Key_Down, first}, {Qt::Key_Down, second}, {Qt::Key_Down, third},
                 {Qt::Key_Up, second},  {Qt::Key_Home, first},   {Qt::Key_End, third}};
    for (const auto& m : moves) {
      ASSERT_NO_FATAL_FAILURE(Key(m.key));
      EXPECT_EQ(d->Text1->text().toStdString(), m.name.toStdString()) << "after key " << m.key;
    }
    EXPECT_TRUE(rec.calls.empty()) << rec.Texts().join(" | ").toStdString();
    d->Unload();
    Let_Events_Run();
    for (const QString& name : {first, second, third}) QFile::remove(top.filePath(name));
  }
}

// Tabbing into the file list highlights nothing and leaves the name box as
// it is; the first key that moves then names a file, none skipped: Down,
// Up, Home and PageUp the first, End and PageDown the last, and in a list
// of one file each of them that file. It holds each time the list has no
// highlight again: a click in the name box, the folder opened afresh (the
// list filled again), the focus tabbed back in.
TEST_F(File_Dialog_Keys, EveryDialogNamesTheFirstOrLastFileByTheFirstKeyInTheFileList) {
  const Start_Folder start(top.path());
  const QString top_name = QFileInfo(top.path()).fileName();
  const struct {
    Qt::Key key;
    bool last;
  } keys[] = {{Qt::Key_Down, false}, {Qt::Key_Up, false},  {Qt::Key_Home, false},
              {Qt::Key_PageUp, false}, {Qt::Key_End, true}, {Qt::Key_PageDown, true}};
  for (const Dialog_Case& c : kDialogs) {
    SCOPED_TRACE(c.name);
    const QString first = QString("first") + c.suffix, second = QString("second") + c.suffix,
                  third = QString("third") + c.suffix, only = QString("sub/only") + c.suffix;
    for (const QString& name : {first, second, third, only})
      ASSERT_NO_FATAL_FAILURE(Write_File(top.filePath(name), "x"));
    const struct {
      QString folder;
      QString first, last;
    } lists[] = {{top_name, first, third}, {"sub", QFileInfo(only).fileName(), QFileInfo(only).fileName()}};
    File_Dialog* d = c.open(*w);
    ASSERT_NE(d, nullptr);
    d->Show_Dialog();
    To_Front(d);
    for (const auto& l : lists)
      for (const auto& k : keys) {
        SCOPED_TRACE(l.folder.toStdString() + ", key " + std::to_string(k.key));
        QTest::mouseClick(d->Text1, Qt::LeftButton);
        Let_Events_Run();
        ASSERT_TRUE(d->Text1->hasFocus());
        ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_A, Qt::ControlModifier));
        QTest::keyClicks(d->Text1, "typed");
        ASSERT_TRUE(Open_Folder(d, l.folder));
        ASSERT_TRUE(Tab_To(d->File1));
        EXPECT_EQ(Highlighted(d->File1).toStdString(), "") << "the focus came in";
        EXPECT_EQ(d->Text1->text().toStdString(), "typed") << "the focus came in";
        ASSERT_NO_FATAL_FAILURE(Key(k.key));
        const QString named = k.last ? l.last : l.first;
        EXPECT_EQ(d->Text1->text().toStdString(), named.toStdString());
        EXPECT_EQ(Highlighted(d->File1).toStdString(), named.toStdString());
      }
    EXPECT_TRUE(rec.calls.empty()) << rec.Texts().join(" | ").toStdString();
    d->Unload();
    Let_Events_Run();
    for (const QString& name : {first, second, third, only}) QFile::remove(top.filePath(name));
  }
}

// Return or keypad Enter in the name box does what Confirm does, once
// however long the key is held: a save stores the file and says so once, a
// load takes the file and says so once, a refused name is told once and
// the dialog stays open for another.
TEST_F(File_Dialog_Keys, EnterInTheNameBoxConfirmsOnce) {
  Image_Table wanted{};
  for (auto& row : wanted) row.fill(0x5A);
  ASSERT_NO_FATAL_FAILURE(Write_File(top.filePath("b.dat"), Image_File_Text(wanted)));
  const QString saved = top.filePath("keys.dat");
  const auto open = [](MDImain& m) -> File_Dialog* { m.File_Open_Click(); return Forms::Find<Form_open_chann>(); };
  const auto save = [](MDImain& m) -> File_Dialog* { m.File_saveas_Click(); return Forms::Find<Form_save_chann>(); };
  const struct {
    const char* name;
    std::function<File_Dialog*(MDImain&)> open;
    const char* typed;
    const char* said;
    bool stays;
    std::function<bool()> done;
  } cases[] = {
      {"save", save, "keys.dat", "Complete storing  parameter.", false,
       [&] { return QFileInfo(saved).size() > 0 && File_Path == saved; }},
      {"load", open, "b.dat", "Succeed fold the parameter from file.", false,
       [&] { return Image_File_Text(Radio_Image) == Image_File_Text(wanted) && File_Path == top.filePath("b.dat"); }},
      {"refused name", save, "*.dat", "Store the file name is nullity. ", true,
       [&] { return !QFileInfo::exists(saved) && File_Path.isEmpty(); }},
  };
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } enters[] = {{"Return", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  const Start_Folder start(top.path());
  for (const auto& c : cases)
    for (const auto& k : enters)
      for (int repeats : {0, 5}) {
        SCOPED_TRACE(std::string(c.name) + ", " + k.name + (repeats ? ", held" : ""));
        QFile::remove(saved);
        for (auto& row : Radio_Image) row.fill(0);
        File_Path.clear();
        QPointer<File_Dialog> d = c.open(*w);
        ASSERT_NE(d, nullptr);
        To_Front(d);
        ASSERT_TRUE(Tab_To(d->Text1));
        ASSERT_NO_FATAL_FAILURE(Key(Qt::Key_A, Qt::ControlModifier));
        QTest::keyClicks(d->Text1, c.typed);
        rec.Clear();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        Hold_Key(QApplication::focusWidget(), k.key, k.mods, repeats);
        Let_Events_Run();
        EXPECT_EQ(rec.Texts().join(" | ").toStdString(), c.said);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(d && !d->Unloaded(), c.stays);
        if (d && !d->Unloaded()) d->Unload();
        Let_Events_Run();
      }
}

// A letter typed in the folder list highlights the next folder, below the
// highlighted one and then round from the top, whose own name begins with
// it, in either case, its row's indent aside; the same letter again goes
// on to the next such folder. A typed space moves nothing (no folder's
// name begins with one), and typing opens no folder.
TEST_F(File_Dialog_Keys, ALetterInTheFolderListGoesToTheNextFolderNamedWithIt) {
  ASSERT_TRUE(QDir(top.path()).mkdir("Bee") && QDir(top.path()).mkdir("bob"));
  const Start_Folder start(top.path());
  w->File_Open_Click();
  auto* d = Forms::Find<Form_open_chann>();
  ASSERT_NE(d, nullptr);
  To_Front(d);
  const QString folder = d->Folder();
  ASSERT_TRUE(Tab_To(d->Dir1));
  ASSERT_EQ(Highlighted(d->Dir1).toStdString(), QFileInfo(folder).fileName().toStdString());

  ASSERT_NO_FATAL_FAILURE(Type('b'));
  const QString b_first = Highlighted(d->Dir1);
  EXPECT_TRUE(b_first == "Bee" || b_first == "bob") << b_first.toStdString();
  ASSERT_NO_FATAL_FAILURE(Type('B'));
  const QString b_second = Highlighted(d->Dir1);
  EXPECT_TRUE(b_second == "Bee" || b_second == "bob") << b_second.toStdString();
  EXPECT_NE(b_second.toStdString(), b_first.toStdString()) << "the same letter again goes on";
  ASSERT_NO_FATAL_FAILURE(Type(' '));
  EXPECT_EQ(Highlighted(d->Dir1).toStdString(), b_second.toStdString()) << "a space";
  ASSERT_NO_FATAL_FAILURE(Type('s'));
  EXPECT_EQ(Highlighted(d->Dir1).toStdString(), "sub");
  // Past the last folder, round from the top: a folder of the path down to
  // the dialog's folder may come first.
  QString round = b_first;
  for (const QString& part : folder.split('/', Qt::SkipEmptyParts))
    if (part.startsWith('b', Qt::CaseInsensitive)) {
      round = part;
      break;
    }
  ASSERT_NO_FATAL_FAILURE(Type('b'));
  EXPECT_EQ(Highlighted(d->Dir1).toStdString(), round.toStdString());
  EXPECT_EQ(d->Folder().toStdString(), folder.toStdString()) << "typing opened a folder";
  EXPECT_TRUE(rec.calls.empty()) << rec.Texts().join(" | ").toStdString();
}
