/*
 * Tests the eight file dialogs that open and save channel, adjust, signalling and menu files. Each
 * dialog is driven through its text box, lists and Confirm/Close handlers while Msg_Recorder
 * captures every message box. Each test loads a dialog with Forms::Reload and points it at a
 * temporary folder with Set_Folder. It then checks the globals the dialog leaves behind:
 * Radio_Image, File_Path and the open/save flags, with Lang_Flag choosing the language. The tests
 * share these globals, so each one sets the values it relies on. Each test ends by letting queued
 * events run, so that nothing posted by an unloaded dialog reaches the next test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>
#include <sys/stat.h>

#include "data/shared_state.h"
#include "files/whole_file.h"
#include "files/file_dialogs.h"
#include "files/adj_file.h"
#include "files/image_file.h"
#include "files/number_text.h"
#include "files/sig_file.h"
#include "support/full_disk.h"
#include "support/msg_recorder.h"

namespace {
// Pumps the event loop three times, because a single pass may not reach events that are posted
// while it runs, such as those queued by a dialog that has just unloaded.
void Let_Deferred_Deletes_Run() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// One row per dialog: a name for failure output, its loader, the suffix its text box starts with,
// and the exact English refusals for an invalid name and for a wrongly cased suffix.
struct Dialog_Case {
  const char* name;
  std::function<File_Dialog*()> load;
  const char* suffix;
  const char* name_refused_en;
  const char* suffix_refused_en;
};

// The refusal texts are compared exactly, so trailing spaces and the full-width exclamation marks
// must match the dialogs' strings character for character.
const Dialog_Case kDialogs[] = {
    {"open_chann", [] { return Forms::Reload<Form_open_chann>(); }, ".dat",
     "Open the file name is nullity ", "Nullity file suffix name."},
    {"save_chann", [] { return Forms::Reload<Form_save_chann>(); }, ".dat",
     "Store the file name is nullity. ", "Advice don't modify file suffix name of system default ！"},
    {"open_adj", [] { return Forms::Reload<Form_open_adj>(); }, ".adj",
     "Open the file name of channel parameter is nullity ", "Nullity file suffix name of adjust parameter."},
    {"save_adj", [] { return Forms::Reload<Form_save_adj>(); }, ".adj",
     "Store the file name of adjust parameter need is nullity. ",
     "Advice don't modify file suffix name of system default ！"},
    {"open_sig", [] { return Forms::Reload<Form_open_sig>(); }, ".sig",
     "Open the file name of Signal parameter is nullity. ", "Nullity file suffix name of Signal parameter."},
    {"save_sig", [] { return Forms::Reload<Form_save_sig>(); }, ".sig",
     "Store the file name of Signal parameter need is nullity.",
     "Advice don't modify file suffix name of system default."},
    {"open_menu", [] { return Forms::Reload<Form_open_menu>(); }, ".menu",
     "Open the file name of system parameter is nullity. ", "Nullity file suffix name of system parameter."},
    {"save_menu", [] { return Forms::Reload<Form_save_menu>(); }, ".menu",
     "Store the file name of system parameter need is nullity.",
     "Advice don't modify file suffix name of system default."},
};
}  // namespace

// Name_Check gives 1 for names holding *, #, a backslash, a slash or $. It gives 2 where the name
// does not end in the suffix written all in lower or all in upper case, and 0 otherwise. So
// "x.DAT" and "x.MENU" pass, while "x.Dat" and "x.Menu" give 2. Spaces, a colon and extra dots are
// allowed, and a bare ".dat" passes while "dat" and "" do not.
TEST(FileDialogNameCheck, Table) {
  struct Case { const char* name; const char* suffix; int result; } cases[] = {
      {"*.dat", ".dat", 1},       {"a#b.dat", ".dat", 1},   {"a\\b.dat", ".dat", 1},
      {"a/b.dat", ".dat", 1},     {"$x.dat", ".dat", 1},    {"my radio.dat", ".dat", 0},
      {"c:x.dat", ".dat", 0},     {"a.b.dat", ".dat", 0},   {"x.DAT", ".dat", 0},
      {"x.Dat", ".dat", 2},       {"x.dat.txt", ".dat", 2}, {".dat", ".dat", 0},
      {"dat", ".dat", 2},         {"", ".dat", 2},          {"x.menu", ".menu", 0},
      {"x.MENU", ".menu", 0},     {"x.Menu", ".menu", 2},   {"x.adj", ".adj", 0},
      {"x.SIG", ".sig", 0},       {"x.sig", ".adj", 2},
  };
  // Name and suffix are printed on failure so the failing row can be told apart.
  for (const auto& c : cases)
    EXPECT_EQ(File_Dialog::Name_Check(c.name, c.suffix), c.result) << c.name << " " << c.suffix;
}

// For every dialog, the text it starts with ("*" plus suffix) is refused with the name message. A
// mixed-case suffix is refused with the suffix message. Neither refusal unloads the dialog; only
// Close does.
TEST(FileDialogs, RefusalsShowTheirMessageAndKeepTheDialog) {
  Lang_Flag = 0;
  for (const auto& d : kDialogs) {
    Msg_Recorder rec;
    File_Dialog* dlg = d.load();
    EXPECT_EQ(dlg->Text1->text(), QString("*") + d.suffix) << d.name;
    dlg->Command_enter_Click();  // the text at load is refused
    // Builds a mixed-case suffix: for ".dat" it is "x" + ".D" + "at" = "x.Dat", and for ".menu" it
    // is "x.Menu", both rows that the table above maps to 2.
    dlg->Text1->setText(QString("x") + QString(d.suffix).toUpper().left(2) + QString(d.suffix).mid(2));
    dlg->Command_enter_Click();  // mixed-case suffix
    // Exactly two messages: one per click, with no extra box on either refusal.
    ASSERT_EQ(rec.calls.size(), 2u) << d.name;
    EXPECT_EQ(rec.calls[0].text, QString::fromUtf8(d.name_refused_en)) << d.name;
    EXPECT_EQ(rec.calls[1].text, QString::fromUtf8(d.suffix_refused_en)) << d.name;
    EXPECT_EQ(rec.calls[0].title, "Operate prompt");
    EXPECT_EQ(rec.calls[0].icon, Msg_Icon::Exclamation);
    EXPECT_FALSE(dlg->Unloaded()) << d.name;
    dlg->Command_close_Click();
    EXPECT_TRUE(dlg->Unloaded());
    Let_Deferred_Deletes_Run();
  }
}

// Lang_Flag -1 selects Chinese captions and messages. The test puts it back to 0 before returning,
// so later tests see English.
TEST(FileDialogs, ChineseCaptionsAndMessages) {
  Lang_Flag = -1;
  Msg_Recorder rec;
  File_Dialog* dlg = Forms::Reload<Form_open_chann>();
  EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("打开文件"));
  dlg->Command_enter_Click();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].text, QString::fromUtf8("打开文件名无效 "));
  EXPECT_EQ(rec.calls[0].title, QString::fromUtf8("操作提示"));
  dlg->Unload();
  Lang_Flag = 0;
  Let_Deferred_Deletes_Run();
}

TEST(FileDialogs, SaveThenOpenThroughTheDialogs) {
  QTemporaryDir dir;
  Lang_Flag = 0;
  // Every byte is set to 0x21 and one cell to 0x99, so that after the image is zeroed the reload
  // can be seen in both a marked and an ordinary cell.
  for (auto& row : Radio_Image) row.fill(0x21);
  Radio_Image[100][5] = 0x99;
  // Set to -1 beforehand; a channel save is expected to reset it to 0.
  Adj_Save_Flag = -1;
  {
    Msg_Recorder rec;
    auto* save = Forms::Reload<Form_save_chann>();
    save->Set_Folder(dir.path());
    // The surrounding spaces are trimmed and the upper-case suffix is accepted, so File_Path ends
    // in "radio one.DAT" with only the inner space kept.
    save->Text1->setText("  radio one.DAT  ");
    save->Command_enter_Click();
    // The double space in the expected text is part of the dialog's message.
    ASSERT_EQ(rec.Texts(), QStringList{"Complete storing  parameter."});
    EXPECT_TRUE(save->Unloaded());
    EXPECT_EQ(File_Path, dir.path() + "/radio one.DAT");
    EXPECT_EQ(Adj_Save_Flag, 0);
  }
  Let_Deferred_Deletes_Run();
  // The image is zeroed so that the checks after the open prove the file was read.
  for (auto& row : Radio_Image) row.fill(0);
  // Set to -1 beforehand; a channel open is expected to reset it to 0.
  Adj_Open_Flag = -1;
  {
    Msg_Recorder rec;
    auto* open = Forms::Reload<Form_open_chann>();
    open->Set_Folder(dir.path());
    open->Text1->setText("radio one.DAT");
    open->Command_enter_Click();
    ASSERT_EQ(rec.Texts(), QStringList{"Succeed fold the parameter from file."});
    EXPECT_TRUE(open->Unloaded());
    EXPECT_EQ(Adj_Open_Flag, 0);
  }
  EXPECT_EQ(Radio_Image[100][5], 0x99);
  EXPECT_EQ(Radio_Image[3][3], 0x21);
  Let_Deferred_Deletes_Run();
}

// The folder list holds what activating a row (a double click, Enter) can
// open: folders and links to folders, not links to a device or a FIFO, nor
// files.
TEST(FileDialogs, TheFolderListHoldsOnlyFolders) {
  // The folder holds a subfolder, a link to it, a link to a device, a FIFO, a link to that FIFO, a
  // broken link and a plain file. Only the first two may reach the list below the path.
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  ASSERT_TRUE(QFile::link(dir.filePath("sub"), dir.filePath("to_sub")));
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.dat")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(dir.filePath("fifo"), dir.filePath("to_fifo")));
  ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("broken")));
  QFile(dir.filePath("plain.dat")).open(QIODevice::WriteOnly);
  auto* open = Forms::Reload<Form_open_chann>();
  open->Set_Folder(dir.path());
  // Dir1 first lists the chain of folders from the root down to the current one. For "/tmp/abc"
  // that is 2 slashes + 1 = 3 rows ("/", "tmp", "abc"), so subfolders start at index 3.
  const int chain = QDir::cleanPath(dir.path()).count('/') + 1;  // the root down to the folder
  QStringList below;
  // Rows are compared trimmed, so any padding in a row's text does not matter.
  for (int i = chain; i < open->Dir1->count(); ++i) below << open->Dir1->item(i)->text().trimmed();
  EXPECT_EQ(below, QStringList({"sub", "to_sub"}));
  // The link to a folder opens it.
  emit open->Dir1->itemActivated(open->Dir1->item(chain + 1));
  // The folder becomes the link's own path, not the "sub" it points to.
  EXPECT_EQ(open->Folder(), dir.filePath("to_sub"));
  open->Unload();
  Let_Deferred_Deletes_Run();
}

// A file holding only four numbers, one of them 300, is refused. Radio_Image, File_Path and
// Adj_Open_Flag keep the values set here, and the dialog stays open.
TEST(FileDialogs, BadFileKeepsImageAndDialogOpen) {
  QTemporaryDir dir;
  QFile f(dir.filePath("bad.dat"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(" 0  0  0  300 \r\n");
  f.close();
  // The image is filled with 0x42 so that any partial load would show up in the comparison with
  // before.
  for (auto& row : Radio_Image) row.fill(0x42);
  const Image_Table before = Radio_Image;
  File_Path = "untouched";
  Adj_Open_Flag = -1;
  Msg_Recorder rec;
  auto* open = Forms::Reload<Form_open_chann>();
  open->Set_Folder(dir.path());
  open->Text1->setText("bad.dat");
  open->Command_enter_Click();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_TRUE(rec.calls[0].text.contains("nothing was loaded"));
  EXPECT_FALSE(open->Unloaded());
  EXPECT_EQ(Radio_Image, before);
  EXPECT_EQ(File_Path, "untouched");
  EXPECT_EQ(Adj_Open_Flag, -1);
  open->Unload();
  Let_Deferred_Deletes_Run();
}

// A folder named taken.dat occupies the target, so the save fails, the failure is reported, and
// the dialog stays loaded.
TEST(FileDialogs, UnwritablePlaceReportsFailureInsteadOfSuccess) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("taken.dat");
  Msg_Recorder rec;
  auto* save = Forms::Reload<Form_save_chann>();
  save->Set_Folder(dir.path());
  save->Text1->setText("taken.dat");
  save->Command_enter_Click();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_TRUE(rec.calls[0].text.startsWith("The parameters could not be stored")) << rec.calls[0].text.toStdString();
  EXPECT_FALSE(save->Unloaded());
  // A disk that takes no more bytes: the reason is shown and the file being
  // replaced stays whole.
  rec.Clear();
  const QByteArray old(" 1  2  3 \r\n");
  {
    QFile f(dir.filePath("old.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
  }
  {
    // While this scope lasts, writing is expected to fail with EFBIG, as the expected message
    // below shows. Active() confirms the limit took effect before the save is tried.
    File_Size_Limit full(0);
    ASSERT_TRUE(full.Active());
    save->Text1->setText("old.dat");
    save->Command_enter_Click();
  }
  // Exactly one message: the fixed prefix followed by the reason File_Error_Reason gives for
  // EFBIG.
  EXPECT_EQ(rec.Texts().join('|').toStdString(),
            ("The parameters could not be stored: " + File_Error_Reason(EFBIG)).toStdString());
  EXPECT_FALSE(save->Unloaded());
  // The replaced file keeps its old bytes. The folder then holds only its two earlier entries, so
  // no temporary or partial file is left.
  EXPECT_TRUE(Bytes_On_Disk(dir.filePath("old.dat")) == old);
  EXPECT_EQ(Everything_In(dir.path()), "old.dat taken.dat");
  save->Unload();
  Let_Deferred_Deletes_Run();
}

// For the adjust, signalling and menu dialogs, a valid name is taken with no message and the
// dialog unloads. File_Path becomes the folder, "/" and the name as typed. At most one flag is
// raised to -1.
TEST(FileDialogs, OtherDialogsStoreTheFullPathAndTheirFlag) {
  QTemporaryDir dir;
  struct Case {
    std::function<File_Dialog*()> load;
    const char* name;
    int16_t* raised;  // nullptr: no flag
  } cases[] = {
      {[] { return Forms::Reload<Form_open_adj>(); }, "x.adj", &Adj_Open_Flag},
      {[] { return Forms::Reload<Form_save_adj>(); }, "x.ADJ", &Adj_Save_Flag},
      {[] { return Forms::Reload<Form_open_sig>(); }, "x.sig", &Sig_Open_Flag},
      {[] { return Forms::Reload<Form_save_sig>(); }, "x.sig", &Sig_Save_Flag},
      {[] { return Forms::Reload<Form_open_menu>(); }, "x.menu", nullptr},
      {[] { return Forms::Reload<Form_save_menu>(); }, "x.MENU", nullptr},
  };
  for (const auto& c : cases) {
    // All four flags are reset so the count below sees only this dialog's flag.
    Adj_Open_Flag = Adj_Save_Flag = Sig_Open_Flag = Sig_Save_Flag = 0;
    Msg_Recorder rec;
    File_Dialog* dlg = c.load();
    dlg->Set_Folder(dir.path());
    dlg->Text1->setText(c.name);
    dlg->Command_enter_Click();
    EXPECT_TRUE(rec.calls.empty()) << c.name;
    EXPECT_TRUE(dlg->Unloaded()) << c.name;
    EXPECT_EQ(File_Path, dir.path() + "/" + c.name);
    int raised = 0;
    // Counts the nonzero flags: save_sig raises Sig_Save_Flag, giving 1, while both menu dialogs
    // give 0.
    for (int16_t* f : {&Adj_Open_Flag, &Adj_Save_Flag, &Sig_Open_Flag, &Sig_Save_Flag}) {
      if (f == c.raised) {
        EXPECT_EQ(*f, -1) << c.name;
      }
      raised += *f != 0;
    }
    EXPECT_EQ(raised, c.raised ? 1 : 0) << c.name;
    Let_Deferred_Deletes_Run();
  }
}

// A long mount path, folder or file name never squeezes a list: the two
// columns keep equal shares of the dialog's width, and long entries are
// elided.
TEST(FileDialogs, LongNamesDoNotSqueezeTheLists) {
  // A mount-like path well over 150 characters, used as the drive and folder entry.
  const QString long_name = "/media/" + QString(150, 'x') + "/a-volume-with-a-long-name";
  for (const auto& c : kDialogs) {
    SCOPED_TRACE(c.name);
    File_Dialog* d = c.load();
    // The dialog is shown so the layout gives real widths.
    d->Show_Dialog();
    d->Drive1->addItem(long_name, long_name);
    d->Drive1->setCurrentIndex(d->Drive1->count() - 1);
    d->Dir1->addItem(long_name);
    d->File1->addItem(QString(200, 'y') + c.suffix);
    // Lets the layout settle after the long items are added, before widths are read.
    Let_Deferred_Deletes_Run();
    const int inside = d->width();
    // Each list needs at least 2/5 of the dialog width, and the two must be within 1/20 of it of
    // each other. For a 600 px dialog that is at least 240 px each, no more than 30 px apart.
    EXPECT_GE(d->File1->width(), inside * 2 / 5) << "file list " << d->File1->width() << " of " << inside;
    EXPECT_GE(d->Dir1->width(), inside * 2 / 5);
    EXPECT_NEAR(d->File1->width(), d->Dir1->width(), inside / 20);
    // The drive list's right edge may not pass the file list's left edge.
    EXPECT_LE(d->Drive1->geometry().right(), d->File1->geometry().left()) << "the drive list keeps to its column";
    EXPECT_EQ(d->File1->textElideMode(), Qt::ElideMiddle);
    d->Unload();
    Let_Deferred_Deletes_Run();
  }
}

// A file of NUL bytes makes each loader name the token it stopped at; the
// message box shows the whole message, the closing quote included: no word
// of it is wider than the box's text.
TEST(FileDialogs, ALoadMessageWithALongTokenFitsTheBox) {
  // 8192 NUL bytes are refused by all three loaders. Each reason must end the shown token with
  // Shown_Token_Chars / 4 escapes of four characters ("\x00"), then the ellipsis and the closing
  // quote.
  QTemporaryDir dir;
  const QString path = dir.filePath("zeros.dat");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\0'));
  }
  // Output table for the signalling loader; its content is not checked here.
  Sig_Table sig{};
  const std::pair<const char*, std::function<bool(QString*)>> loaders[] = {
      {"image", [&](QString* why) { return Image_File_Load(path, why); }},
      {"signalling", [&](QString* why) { return Sig_File_Read(path, true, &sig, why); }},
      {"alignment", [&](QString* why) { return Adj_File_Load(path, why); }},
  };
  for (const auto& [name, load] : loaders) {
    for (int lang : {0, -1}) {
      SCOPED_TRACE(std::string(name) + " lang " + std::to_string(lang));
      Lang_Flag = lang;
      QString why;
      ASSERT_FALSE(load(&why));
      EXPECT_TRUE(why.contains(QString("\\x00").repeated(Shown_Token_Chars / 4) + QChar(0x2026) + "\""))
          << why.toStdString();
      QMessageBox box;
      box.setText(why);
      box.setIcon(QMessageBox::Warning);
      box.show();
      QApplication::processEvents();
      // The label QMessageBox uses for its text is looked up by its object name.
      auto* label = box.findChild<QLabel*>("qt_msgbox_label");
      ASSERT_TRUE(label);
      int widest = 0;
      // A single word cannot wrap, so the widest space-separated word must fit the label's content
      // width.
      for (const QString& word : why.split(' ', Qt::SkipEmptyParts))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
      EXPECT_LE(widest, label->contentsRect().width()) << why.toStdString();
      box.hide();
    }
  }
  Lang_Flag = 0;
}

// The file list holds what Confirm can take: regular files and links to
// them, not links to a device, a FIFO or a folder, nor broken links. A name
// with a line break in it keeps to one row, the break shown as its symbol;
// chosen there, it is that file the open loads and the save replaces.
TEST(FileDialogs, TheFileListHoldsRegularFilesEachOnOneRow) {
  QTemporaryDir dir;
  Image_Table plain{}, two_rows{};
  for (auto& row : plain) row.fill(0x11);
  for (auto& row : two_rows) row.fill(0x22);
  // A name with a line break in it; the list must show it on one row.
  const QString odd = QString("two") + QChar('\n') + "rows.dat";
  // Each file gets its own fill (0x11 or 0x22), so the loaded image shows which file was read.
  for (const auto& [name, image] : {std::pair{QString("plain.dat"), &plain}, {odd, &two_rows}}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Image_File_Text(*image));
  }
  ASSERT_TRUE(QFile::link(dir.filePath("plain.dat"), dir.filePath("link.dat")));
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.dat")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.dat")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(dir.filePath("fifo.dat"), dir.filePath("to_fifo.dat")));
  ASSERT_TRUE(QFile::link(dir.filePath("gone.dat"), dir.filePath("broken.dat")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dat"));
  ASSERT_TRUE(QFile::link(dir.filePath("folder.dat"), dir.filePath("to_folder.dat")));
  // The row text expected for the odd name: the line break replaced by its symbol.
  const QString shown = QString("two") + QChar(0x240A) + "rows.dat";
  for (auto& row : Radio_Image) row.fill(0);
  {
    Msg_Recorder rec;
    auto* open = Forms::Reload<Form_open_chann>();
    open->Set_Folder(dir.path());
    QStringList rows;
    // Sorted rows: link.dat, plain.dat, then the odd name. The device link, FIFO, FIFO link,
    // broken link, folder and folder link are all left out.
    for (int i = 0; i < open->File1->count(); ++i) rows << open->File1->item(i)->text();
    EXPECT_EQ(rows.join(" | ").toStdString(), ("link.dat | plain.dat | " + shown).toStdString());
    ASSERT_EQ(open->File1->count(), 3);
    emit open->File1->itemClicked(open->File1->item(2));
    // Clicking a row copies its shown text, symbol included, into Text1.
    EXPECT_EQ(open->Text1->text(), shown);
    open->Command_enter_Click();
    EXPECT_EQ(rec.Texts(), QStringList{"Succeed fold the parameter from file."});
    // Confirm maps the shown text back to the real name with the line break, so File_Path is that
    // file's path.
    EXPECT_EQ(File_Path, dir.filePath(odd));
  }
  EXPECT_TRUE(Image_File_Text(Radio_Image) == Image_File_Text(two_rows)) << "another file was loaded";
  Let_Deferred_Deletes_Run();
  // One byte is changed so the saved file differs from the one already on disk.
  Radio_Image[0][0] = 0x33;
  {
    Msg_Recorder rec;
    auto* save = Forms::Reload<Form_save_chann>();
    save->Set_Folder(dir.path());
    emit save->File1->itemClicked(save->File1->item(2));
    save->Command_enter_Click();
    EXPECT_EQ(rec.Texts(), QStringList{"Complete storing  parameter."});
  }
  EXPECT_TRUE(Bytes_On_Disk(dir.filePath(odd)) == Image_File_Text(Radio_Image));
  // No file may appear under the symbol name the row shows.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(shown))) << "saved under the name the row shows";
  Let_Deferred_Deletes_Run();
}
