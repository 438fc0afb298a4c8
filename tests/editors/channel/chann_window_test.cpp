// The channel editor window in the started program (offscreen): captions,
// headers, sizing, its buttons and the cell editing through the real grid
// events.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>

#include "data/chann_default.h"
#include "data/image_map.h"
#include "editors/channel/frm_chann.h"
#include "editors/image_rows.h"
#include "files/file_dialogs.h"
#include "link/chann_link.h"
#include "platform/vb_controls.h"
#include "platform/vb_grid.h"
#include "support/app_fixture.h"
#include "support/context_menu.h"
#include "support/grid_input.h"

namespace {
using namespace chann_col;
// Turns a UTF-8 literal into a QString, so the Chinese captions, headers and messages below
// compare correctly.
QString U(const char* s) { return QString::fromUtf8(s); }

// Sends one key press and no release, directly and synchronously to the widget. The text argument
// is what key filters and line edits read; the key code alone inserts nothing.
void Key(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}
}  // namespace

// Program_Test starts the whole program offscreen and supplies the rec message recorder that the
// tests below read.
class ChannWindow : public Program_Test {
protected:
  // Each call looks the form up again, so the helpers follow a form that was reloaded or loaded
  // afresh. B returns an image byte as an int, so it compares directly with 0xFF and character
  // literals.
  frm_chann* W() { return Forms::Find<frm_chann>(); }
  Vb_Grid* G() { return W()->MSF_Chann; }
  int B(int row, int col) { return Radio_Image[row][col]; }
};

// For each language the form is reloaded, because captions, button texts and headers are set when
// the form loads from the value of Lang_Flag at that moment.
TEST_F(ChannWindow, CaptionsHeadersAndRowsInBothLanguages) {
  struct Case {
    int16_t lang;
    const char* caption;
    QStringList buttons;
    const char* password;
    QStringList headers;
  } cases[] = {
      {0, "Channel Information", {"Read", "Write", "Clear", "Default", "Save", "Open", "Close"}, "PassWord",
       {"Channel", "  Band  ", "RX Frequency", "TX Frequency", "CTCSS/DCS Dec", "CTCSS/DCS Enc", "TX Power",
        " W/N ", "PTT-ID", "BusyLock", "Scan_Add", "SigCode", "Opisug", "Spmute", "SCR", "    CH-Name   "}},
      {-1, "信道参数编辑", {U("读 取"), U("写 入"), U("清 除"), U("出厂值"), U("保 存"), U("打 开"), U("关 闭")},
       "读写密码",
       {U("信道号"), U(" 工作频段 "), U("接收频率(MHZ)"), U("发射频率(MHZ)"), U("QT/DQT 解码"), U("QT/DQT 编码"),
        U("发射功率"), U("信道带宽"), "PTT-ID", U("繁忙锁定"), U("扫描添加"), U("信令码"), U("可选信令"),
        U("静音方式"), U("扰频"), U("信   道   名   称")}},
  };
  // The English case runs first, so the second reload is what switches the window to Chinese.
  for (const auto& c : cases) {
    Lang_Flag = c.lang;
    // Let_Events_Run gives the form its layout and shown state before any geometry or visibility
    // is read.
    frm_chann* w = Forms::Reload<frm_chann>();
    Let_Events_Run();
    EXPECT_EQ(w->windowTitle(), U(c.caption));
    const QPushButton* b[] = {w->Command_read, w->Command_Write, w->Command_Clear, w->Command_def,
                              w->Command_save, w->Command_open, w->Command_close};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(b[k]->text(), c.buttons[k]);
    EXPECT_EQ(w->Label_PassWord->text(), U(c.password));
    // The password box is filled on load with a fixed start text, whatever the language.
    EXPECT_EQ(w->Text_PassWord->text(), "580417");
    ASSERT_EQ(w->MSF_Chann->Cols(), 16);
    for (int col = 0; col < 16; ++col) EXPECT_EQ(w->MSF_Chann->Text_At(0, col), c.headers[col]) << col;
    // The grid has one header row and 200 channel rows. Grid row r shows channel r - 1, which is
    // why the labels of rows 1 and 200 read 0 and 199.
    EXPECT_EQ(w->MSF_Chann->Rows(), 201);
    EXPECT_EQ(w->MSF_Chann->Text_At(1, 0), "0");
    EXPECT_EQ(w->MSF_Chann->Text_At(200, 0), "199");
    // Each column as wide as its header text; every header readable.
    for (int col = 0; col < 16; ++col)
      EXPECT_GE(w->MSF_Chann->Col_Width(col),
                w->MSF_Chann->horizontalHeader()->fontMetrics().horizontalAdvance(c.headers[col]))
          << col;
    // Both floating editors stay hidden until a cell is clicked, and the transfer bar stays hidden
    // until a read or write runs.
    EXPECT_FALSE(w->Text_Edit->isVisible());
    EXPECT_FALSE(w->ProgressBar1->isVisible());
  }
}

// The password label and box are never shown, yet writing into the box still feeds the engine's
// typed-password buffer.
TEST_F(ChannWindow, PasswordBoxIsNeverSeenYetItsTextReachesTheEngine) {
  frm_chann* w = W();
  Let_Events_Run();
  ASSERT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Label_PassWord->isVisible());
  EXPECT_FALSE(w->Text_PassWord->isVisible());
  // Until something is typed, the buffer's first code is zero, so the start text set on load is
  // not taken as a password.
  EXPECT_EQ(Pass_Typed[0], 0) << "the box's start text is no typed password";
  w->Text_PassWord->setText("123456");
  // Pass_Typed holds one character code per position: after "123456", position 0 holds '1' and
  // position 5 holds '6'.
  EXPECT_EQ(QString(QChar(Pass_Typed[0])) + QChar(Pass_Typed[5]), "16");
}

// The hosting MDI window takes fixed fractions of the main window's frame, within 2 pixels. A
// 1324-pixel-wide main window, for example, gives a host about 1000 pixels wide. The host is then
// centred in the MDI area.
TEST_F(ChannWindow, SizedFromTheMainWindowAndCentred) {
  frm_chann* w = Forms::Reload<frm_chann>();
  Let_Events_Run();
  QWidget* host = w->Host();
  ASSERT_NE(host, nullptr);
  const QRect main = Forms::Main()->frameGeometry();
  const QWidget* area = Forms::Mdi_Area();
  EXPECT_NEAR(host->width(), main.width() / 1.3241, 2);
  EXPECT_NEAR(host->height(), main.height() / 1.2632, 2);
  EXPECT_NEAR(host->x(), (area->width() - host->width()) / 2.0, 2);
  EXPECT_NEAR(host->y(), (area->height() - host->height()) / 2.0, 2);
  // Grid, buttons and transfer display inside the window, not overlapping.
  const QRect inside = w->rect();
  for (QWidget* c : std::initializer_list<QWidget*>{w->MSF_Chann, w->Command_read, w->Command_close,
                                                    w->Text_PassWord, w->ProgressBar1, w->Label_tr_count})
    EXPECT_TRUE(inside.contains(c->geometry())) << c->metaObject()->className();
  // Top to bottom the order is grid, then progress bar, then buttons. The password label sits to
  // the right of the Close button.
  EXPECT_LT(w->MSF_Chann->geometry().bottom(), w->ProgressBar1->geometry().top());
  EXPECT_LT(w->ProgressBar1->geometry().bottom(), w->Command_read->geometry().top());
  EXPECT_LT(w->Command_close->geometry().right(), w->Label_PassWord->geometry().left());
  // The grid spans nearly the whole form width.
  EXPECT_NEAR(w->MSF_Chann->width(), w->width() / 1.02, 2);
}

// Clear sets both image areas to 0xFF, the channel rows from 0 and the name rows from 256. Default
// restores the factory channels and keeps a name only where its channel is a factory channel.
TEST_F(ChannWindow, ClearEmptiesBothAreasAndDefaultKeepsOnlyFactoryNames) {
  frm_chann* w = W();
  // Rows 256 + ch of the image hold channel ch's name. The loops below check the same offset.
  for (int ch : {0, 3, 50}) Radio_Image[256 + ch][0] = 'N';
  w->Command_Clear_Click();
  // All 200 channel rows and all 200 name rows must be empty.
  for (int r = 0; r <= 199; ++r)
    for (int c = 0; c < 16; ++c) {
      ASSERT_EQ(B(r, c), 0xFF);
      ASSERT_EQ(B(256 + r, c), 0xFF);
    }
  for (int r = 1; r <= 200; ++r)
    for (int c = 1; c <= 15; ++c) ASSERT_EQ(G()->Text_At(r, c), "") << r << "," << c;
  // Clear keeps the channel-number column while it blanks columns 1 to 15.
  EXPECT_EQ(G()->Text_At(200, 0), "199");
  // Default: the factory channels; the names of channels it leaves empty go.
  for (int ch : {0, 3, 50}) Radio_Image[256 + ch][0] = 'N';
  w->Command_def_Click();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(B(256 + 0, 0), 'N');
  EXPECT_EQ(B(256 + 3, 0), 'N');
  // Channel 50 is left empty by the defaults, so its name is erased. Channels 0 and 3 keep their
  // 'N'.
  EXPECT_EQ(B(256 + 50, 0), 0xFF);
  EXPECT_EQ(G()->Text_At(1, Name), "N");
  EXPECT_EQ(G()->Text_At(1, Rx), "155.02500");
}

// While a transfer runs, every button and the close box refuse with a message and change nothing.
TEST_F(ChannWindow, BusyRefusalsAndTheCloseBox) {
  frm_chann* w = W();
  const Image_Table before = Radio_Image;
  // Busy_Write at -1 marks a read or write in progress for the engine. Idle is 0, as set further
  // down.
  w->Engine()->Busy_Write = -1;
  w->Command_Clear_Click();
  w->Command_open_Click();
  w->Command_save_Click();
  w->Command_read_Click();
  w->Command_close_Click();
  w->Host()->close();
  // There is one message per refused action, in call order: Clear, then Open, Save and Read with
  // the same text, then the Close button and then the close box, whose texts differ only by a
  // blank.
  EXPECT_EQ(rec.Texts(), (QStringList{U("Read-write operating，don't clear operate .,"),
                                      "Read-write operating with transceiver .",
                                      "Read-write operating with transceiver .",
                                      "Read-write operating with transceiver .",
                                      U("Read-write operating，don't close the window. ,"),
                                      U("Read-write operating，don't close the window.,")}));
  for (const auto& c : rec.calls) EXPECT_EQ(c.title, "Operate prompt");
  EXPECT_EQ(Radio_Image, before);
  EXPECT_EQ(Forms::Find<Form_open_chann>(), nullptr);
  EXPECT_EQ(Forms::Find<Form_save_chann>(), nullptr);
  // The refused close leaves the form loaded.
  EXPECT_FALSE(w->Unloaded());
  Lang_Flag = -1;
  rec.Clear();
  // The close-box refusal is checked again in Chinese. Its title changes with the language too.
  w->Host()->close();
  EXPECT_EQ(rec.Texts(), QStringList{U("正在进行读写操作,请勿关窗口 ！,")});
  EXPECT_EQ(rec.calls[0].title, U("操作提示"));
  Lang_Flag = 0;
  // Idle: the close box and the Close button close; Open shows its dialog.
  w->Engine()->Busy_Write = 0;
  w->Command_open_Click();
  EXPECT_NE(Forms::Find<Form_open_chann>(), nullptr);
  w->Command_close_Click();
  EXPECT_TRUE(w->Unloaded());
  EXPECT_EQ(Forms::Find<Form_open_chann>(), nullptr);
  // A freshly loaded form must close through its host's close box as well.
  frm_chann* again = Forms::Load<frm_chann>();
  again->Host()->close();
  EXPECT_TRUE(again->Unloaded());
}

// Editing driven by grid clicks and keys: opening a cell shows the right editor over the cell, and
// leaving the cell commits to the image.
TEST_F(ChannWindow, ClickEditLeaveThroughTheGridEvents) {
  frm_chann* w = W();
  // Clear starts every row blank, so row 10 (channel 9) begins with no band.
  w->Command_Clear_Click();
  Vb_Grid* g = G();
  // The band list on a blank row, then the RX box.
  g->Click_Cell(10, Band);
  ASSERT_TRUE(w->Combo_edit->isVisible());
  EXPECT_EQ(w->Combo_edit->List_Count(), 1);
  const QRect cell = g->Cell_Rect();
  EXPECT_EQ(w->Combo_edit->geometry().topLeft(), g->geometry().topLeft() + cell.topLeft());
  EXPECT_EQ(w->Combo_edit->height(), cell.height()) << "the list covers nothing of the next row";
  // Setting the list index is the pick: the band text shows at once.
  w->Combo_edit->Set_List_Index(0);
  EXPECT_EQ(g->Text_At(10, Band), "VHF/UHF");
  g->Click_Cell(10, Rx);
  ASSERT_TRUE(w->Text_Edit->isVisible());
  EXPECT_FALSE(w->Combo_edit->isVisible());
  EXPECT_EQ(w->Text_Edit->geometry(), QRect(g->geometry().topLeft() + g->Cell_Rect().topLeft(),
                                            g->Cell_Rect().size()));
  // Typing alone stores nothing. The commit happens when the cell is left.
  w->Text_Edit->Type_Text("145.5");
  // Leaving by a click commits: defaults, RX = TX.
  g->Click_Cell(10, Power);
  EXPECT_EQ(B(9, 0), 0x00);
  EXPECT_EQ(B(9, 2), 0x55);
  EXPECT_EQ(B(9, 3), 0x14);
  EXPECT_EQ(B(9, 7), 0x14);
  EXPECT_EQ(B(9, 15), 0x04);
  EXPECT_EQ(g->Text_At(10, Tx), "145.50000");
  EXPECT_FALSE(w->Text_Edit->isVisible());
  ASSERT_TRUE(w->Combo_edit->isVisible());
  EXPECT_EQ(w->Combo_edit->Text(), "HIGH");
  // Picking LOW, item 1, sets byte 14 to 1 straight away.
  w->Combo_edit->Set_List_Index(1);
  EXPECT_EQ(B(9, 14), 0x01);
  // Typing into a setting list is undone.
  Key(w->Combo_edit->lineEdit(), Qt::Key_X, "x");
  EXPECT_EQ(w->Combo_edit->Text(), "LOW");
  // Arrow keys move the current cell without an editor: nothing is committed.
  g->setFocus();
  const Image_Table before = Radio_Image;
  Key(g, Qt::Key_Right);
  EXPECT_EQ(g->Col(), Width);
  EXPECT_EQ(g->Text_At(10, Power), "LOW") << "the choice shows once its cell is left";
  for (int k = 0; k < 6; ++k) Key(g, Qt::Key_Left);
  Key(g, Qt::Key_Up);
  Key(g, Qt::Key_Down);
  EXPECT_EQ(g->Col(), Band);
  Key(g, Qt::Key_Down);
  EXPECT_EQ(Radio_Image, before) << "a stale editor text was committed";
  EXPECT_EQ(g->Text_At(10, Rx), "145.50000");
  // Clicking RX and leaving it unchanged leaves TX alone.
  g->Click_Cell(10, Tx);
  w->Text_Edit->selectAll();
  w->Text_Edit->Type_Text("150");
  g->Click_Cell(10, Rx);
  EXPECT_EQ(g->Text_At(10, Tx), "150.00000");
  g->Click_Cell(10, Name);
  EXPECT_EQ(g->Text_At(10, Tx), "150.00000");
  EXPECT_TRUE(rec.calls.empty());
  // A tone typed into the tone list passes the key filter in upper case.
  g->Click_Cell(10, Enc);
  ASSERT_TRUE(w->Combo_edit->isVisible());
  EXPECT_EQ(w->Combo_edit->Text(), "");
  // Letters are sent as letter keys and everything else as Key_0, each with its own text. The tone
  // filter drops 'x' and '-' and upper-cases the rest, giving D023N.
  for (char ch : QByteArray("d0x2-3n"))
    Key(w->Combo_edit->lineEdit(), ch >= 'a' ? Qt::Key_A + (ch - 'a') : Qt::Key_0, QString(QChar(ch)));
  EXPECT_EQ(w->Combo_edit->Text(), "D023N");
  // Leaving the encode cell stores D023N as bytes 10 and 11, which are 1 and 0.
  g->Click_Cell(11, Rx);
  EXPECT_EQ(B(9, 10), 1);
  EXPECT_EQ(B(9, 11), 0);
  EXPECT_EQ(g->Text_At(10, Enc), "D023N");
}

// The grid's floating editors take a right-click Paste as typed keys.
TEST_F(ChannWindow, RightClickPasteIntoTheFloatingEditors) {
  // Clear first, so row 10 starts blank and RX can be pasted there.
  frm_chann* w = W();
  w->Command_Clear_Click();
  Vb_Grid* g = G();
  struct Case {
    int col;
    // Each case picks the floating editor that must be visible for its column: the text box for RX
    // and the combo's line edit for the lists.
    QWidget* (*box)(frm_chann*);
    QString clip;
    QString want;
  } cases[] = {
      {Rx, [](frm_chann* f) -> QWidget* { return f->Text_Edit; }, "145.5\n", "145.5"},
      {Enc, [](frm_chann* f) -> QWidget* { return f->Combo_edit->lineEdit(); }, "d0x2-3n", "D023N"},
      {Power, [](frm_chann* f) -> QWidget* { return f->Combo_edit->lineEdit(); }, "xy", "HIGH"},
  };
  for (const auto& c : cases) {
    g->Click_Cell(10, c.col);
    QWidget* box = c.box(w);
    ASSERT_TRUE(box->isVisible()) << c.col;
    // Context_Menu_Pick opens the box's context menu and chooses Paste. The entries that were
    // offered are reported if Paste is missing.
    QApplication::clipboard()->setText(c.clip);
    const Menu_Pick menu = Context_Menu_Pick(box, "Paste");
    ASSERT_TRUE(menu.picked) << c.col << ": " << menu.offered.join(", ").toStdString();
    EXPECT_EQ(qobject_cast<QLineEdit*>(box)->text(), c.want) << c.col;
    // In the pasted cases the menu offers no Undo entry.
    EXPECT_FALSE(menu.offered.contains("Undo")) << c.col;
  }
  // The click on the next row commits the pasted RX, completed to five decimals, and the filtered
  // encode tone.
  g->Click_Cell(11, Rx);
  EXPECT_EQ(g->Text_At(10, Rx), "145.50000");
  EXPECT_EQ(g->Text_At(10, Enc), "D023N");
  EXPECT_EQ(B(9, 10), 1);
  EXPECT_EQ(B(9, 11), 0);
}

// A tone list takes dragged text and the middle-click paste through its
// typing rule too (middle click only where there is a selection clipboard).
TEST_F(ChannWindow, DroppedAndMiddleClickedTextIntoAToneListTakesItsRule) {
  frm_chann* w = W();
  w->Command_Clear_Click();
  Vb_Grid* g = G();
  g->Click_Cell(10, Rx);
  // The keys 1, 4, 5 give RX 145, so the row has an RX and the decode list can open.
  Key(w->Text_Edit, Qt::Key_1, "1");
  Key(w->Text_Edit, Qt::Key_4, "4");
  Key(w->Text_Edit, Qt::Key_5, "5");
  g->Click_Cell(10, Dec);
  QLineEdit* field = w->Combo_edit->lineEdit();
  ASSERT_TRUE(field->isVisible());
  field->clear();
  QMimeData mime;
  mime.setText("d754i");
  const QPoint at(field->width() - 2, field->height() / 2);
  // The drag-enter has to come before the drop, or the line edit does not accept the drop. Both
  // point near the field's right end.
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &drop);
  EXPECT_EQ(w->Combo_edit->Text(), "D754I");
  // Middle-click paste exists only where the platform has a selection clipboard, so that part and
  // its later check are skipped elsewhere.
  const bool selection = QApplication::clipboard()->supportsSelection();
  if (selection) {
    g->Click_Cell(10, Enc);
    field->clear();
    QApplication::clipboard()->setText("d023n", QClipboard::Selection);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), field->mapToGlobal(QPointF(2, 2)), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), field->mapToGlobal(QPointF(2, 2)),
                        Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field, &release);
    EXPECT_EQ(w->Combo_edit->Text(), "D023N");
  }
  // The final click commits the dropped decode tone and, where it ran, the middle-clicked encode
  // tone.
  g->Click_Cell(11, Rx);
  EXPECT_EQ(g->Text_At(10, Dec).trimmed(), "D754I");
  if (selection) {
    EXPECT_EQ(g->Text_At(10, Enc), "D023N");
  }
}

// Enter moves from RX to TX, then through every list column up to the name. The frequency boxes
// commit on Enter, and the lists change nothing.
TEST_F(ChannWindow, EnterWalksThroughTheRow) {
  frm_chann* w = W();
  w->Command_Clear_Click();
  Vb_Grid* g = G();
  g->Click_Cell(3, Rx);
  w->Text_Edit->Type_Text("146");
  // Type_Key(13) is Enter. It completes and stores the RX and moves on to TX, which now shows the
  // same value.
  w->Text_Edit->Type_Key(13);
  EXPECT_EQ(g->Col(), Tx);
  ASSERT_TRUE(w->Text_Edit->isVisible());
  EXPECT_EQ(w->Text_Edit->Text(), "146.00000");
  // 146.00000 is stored as bytes 2 and 3, 0x60 and 0x14, in the same layout that shows 145.50000
  // as 0x55 and 0x14.
  EXPECT_EQ(B(2, 3), 0x14);
  EXPECT_EQ(B(2, 2), 0x60);
  w->Text_Edit->Type_Key(13);
  EXPECT_EQ(g->Col(), Dec);
  ASSERT_TRUE(w->Combo_edit->isVisible());
  Key(w->Combo_edit->lineEdit(), Qt::Key_Return, "\r");
  EXPECT_EQ(g->Col(), Enc);
  // One Return per column from Enc up to Scr lands the current cell on Scr.
  for (int c = Enc; c < Scr; ++c) Key(w->Combo_edit->lineEdit(), Qt::Key_Return, "\r");
  EXPECT_EQ(g->Col(), Scr);
  Key(w->Combo_edit->lineEdit(), Qt::Key_Return, "\r");
  EXPECT_EQ(g->Col(), Name);
  ASSERT_TRUE(w->Text_Edit->isVisible());
  // The walk scrolled the grid sideways; the channel numbers stay in view at
  // the left edge, beside the box and not under it.
  ASSERT_GT(g->horizontalScrollBar()->value(), 0);
  // The number column stays pinned to the left edge after the sideways scroll. The box is placed
  // over the name cell and does not cover the number.
  const QRect number = g->Cell_Rect_At(3, Number);
  EXPECT_EQ(number.left(), g->frameWidth());
  QWidget* shown = Widget_Over_Cell(g, 3, Number);
  EXPECT_TRUE(shown && g->isAncestorOf(shown) && shown != g->viewport()) << "the number is drawn there";
  EXPECT_FALSE(w->Text_Edit->geometry().intersects(number.translated(g->pos())));
  EXPECT_EQ(w->Text_Edit->geometry(), g->Cell_Rect().translated(g->pos()));
  EXPECT_EQ(w->Text_Edit->width(), g->Col_Width(Name)) << "the name cell is wholly in view";
  w->Text_Edit->Type_Text("ABC");
  // Enter in the name box only hides it. The name is written when another cell is clicked.
  w->Text_Edit->Type_Key(13);
  EXPECT_FALSE(w->Text_Edit->isVisible()) << "Enter in the name box hides it";
  EXPECT_EQ(B(256 + 2, 0), 0xFF) << "the name is stored when the cell is left";
  g->Click_Cell(4, Rx);
  EXPECT_EQ(B(256 + 2, 0), 'A');
  EXPECT_EQ(B(256 + 2, 3), 0xFF);
  // Byte 6, TX, still holds the 0x60 that the RX commit copied there.
  EXPECT_EQ(B(2, 6), 0x60) << "the walk through the lists changed nothing";
  EXPECT_TRUE(rec.calls.empty());
  // Scrolling hides the text box.
  ASSERT_TRUE(w->Text_Edit->isVisible());
  // Moving the top row hides the visible text box.
  g->Set_Top_Row(150);
  EXPECT_FALSE(w->Text_Edit->isVisible());
}

// With each language, the name typed into channel 0's cell is stored only as far as whole GBK
// characters fit into 8 bytes. The cell shows the stored part, and the too-long message comes in
// that language.
TEST_F(ChannWindow, ANameCellShowsTheNameAsStoredAndTooLongWhenItDoesNotFit) {
  struct Case {
    int16_t lang;
    const char* typed;
    const char* shown;
    Row16 stored;
    const char* message;  // nullptr: none
  } const cases[] = {
      {0, "A丂丂丂丂", "A丂丂丂", {'A', 0x81, 0x40, 0x81, 0x40, 0x81, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "The letter of channel name max 8 bit . "},
      {-1, "ABCDEFG中", "ABCDEFG", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "信道名称的字符个数最大为 8 ！"},
      {0, "ABCDEFGHIJ", "ABCDEFGH", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       "The letter of channel name max 8 bit . "},
      {0, "中文A", "中文A", {0xD6, 0xD0, 0xCE, 0xC4, 'A', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       nullptr},
  };
  for (const Case& c : cases) {
    Lang_Flag = c.lang;
    // Reloading reads Lang_Flag again and redraws channel 0 from the image, including its band.
    frm_chann* w = Forms::Reload<frm_chann>();
    Let_Events_Run();
    rec.Clear();
    Vb_Grid* g = G();
    // Channel 0 holds the factory channel: its band is shown.
    g->Click_Cell(1, Name);
    ASSERT_TRUE(w->Text_Edit->isVisible());
    w->Text_Edit->selectAll();
    w->Text_Edit->Type_Text(U(c.typed));
    // The click on the next row's name commits the typed name to name row 256.
    g->Click_Cell(2, Name);
    EXPECT_EQ(Image_Row16(256), c.stored) << c.typed;
    EXPECT_EQ(g->Text_At(1, Name), U(c.shown)) << c.typed;
    if (c.message) {
      ASSERT_EQ(rec.calls.size(), 1u) << c.typed;
      EXPECT_EQ(rec.calls[0].text, U(c.message));
    } else {
      EXPECT_TRUE(rec.calls.empty()) << c.typed;
    }
  }
}

// A wheel scroll hides the open list. A click at the same screen point then opens the list of
// whichever channel is shown there.
TEST_F(ChannWindow, ScrollingHidesTheListAndAPickReachesOnlyTheChannelClicked) {
  frm_chann* w = W();
  Vb_Grid* g = G();
  Let_Events_Run();
  // The power list of channel 2 (a factory channel).
  Click_Grid_Cell(g, 3, Power);
  ASSERT_TRUE(w->Combo_edit->isVisible());
  // The list's centre is kept in window coordinates, so the same point can be clicked after the
  // grid has scrolled.
  const QPoint list_at = w->mapTo(w->window(), w->Combo_edit->geometry().center());
  // Grid row 3 moves by three rows, and grid row 6 (channel 5) now sits where the list stood.
  Wheel_Grid(g, 1);
  ASSERT_EQ(g->Top_Row(), 4) << "one notch scrolls three channels";
  EXPECT_FALSE(w->Combo_edit->isVisible());
  EXPECT_EQ(Focus_In(g), g) << "keys go to the grid, not to the hidden list";
  // Where the list stood, channel 5's power shows now: the user clicks
  // there and picks LOW.
  Click_At(w->window(), list_at);
  ASSERT_TRUE(w->Combo_edit->isVisible());
  ASSERT_EQ(g->Row(), 6);
  w->Combo_edit->Set_List_Index(1);
  EXPECT_EQ(B(5, 14), 0x01);
  // Channel 2's power byte stays 0, so the pick went to channel 5 only.
  EXPECT_EQ(B(2, 14), 0x00) << "the channel the list was first opened on keeps its power";
  // The text box: hidden by a sideways scroll too, which stores what was
  // typed as leaving the cell does, once.
  Click_Grid_Cell(g, 5, Rx);
  ASSERT_TRUE(w->Text_Edit->isVisible());
  w->Text_Edit->selectAll();
  w->Text_Edit->Type_Text("150");
  // The sideways scroll commits the typed 150, putting 0x15 in byte 3 of channel 4, and hides the
  // box.
  Wheel_Grid(g, 2, Qt::Horizontal);
  ASSERT_GT(g->horizontalScrollBar()->value(), 0);
  EXPECT_FALSE(w->Text_Edit->isVisible());
  EXPECT_EQ(Focus_In(g), g);
  EXPECT_EQ(B(4, 3), 0x15) << "the scroll stored the typed RX";
  const Image_Table stored = Radio_Image;
  // A later click on the number column finds nothing pending to commit.
  Click_Grid_Cell(g, 5, 0);
  EXPECT_EQ(Radio_Image, stored) << "nothing is left to store later";
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(ChannWindow, WhichCellsOpenAnEditor) {
  frm_chann* w = W();
  w->Command_Clear_Click();
  Vb_Grid* g = G();
  // A blank band: the setting columns open nothing, and no list stays
  // over the cell left.
  g->Click_Cell(20, Band);
  ASSERT_TRUE(w->Combo_edit->isVisible());
  g->Click_Cell(20, Power);
  EXPECT_FALSE(w->Combo_edit->isVisible()) << "the band list is not left over the band cell";
  EXPECT_EQ(w->Combo_edit->List_Count(), 1);
  // A choice in a list left over another cell chooses nothing there.
  w->Combo_edit->Set_List_Index(0);
  EXPECT_EQ(g->Text_At(20, Band), "");
  EXPECT_EQ(B(19, 14), 0xFF);
  // The band shown but no RX: the encode column hides both editors.
  g->Click_Cell(20, Band);
  w->Combo_edit->Set_List_Index(0);
  g->Click_Cell(20, Dec);
  ASSERT_TRUE(w->Combo_edit->isVisible());
  EXPECT_EQ(w->Combo_edit->List_Count(), 261);
  g->Click_Cell(20, Enc);
  EXPECT_FALSE(w->Combo_edit->isVisible());
  EXPECT_FALSE(w->Text_Edit->isVisible());
  // A click on the cell being edited opens it again with the cell's text;
  // what was typed and not committed is dropped.
  g->Click_Cell(1, Name);
  w->Text_Edit->Type_Text("XYZ");
  // A second click on the same cell reopens it with the cell's stored text, dropping XYZ. The RX
  // click afterwards must store no name.
  g->Click_Cell(1, Name);
  EXPECT_EQ(w->Text_Edit->Text(), "");
  g->Click_Cell(1, Rx);
  EXPECT_EQ(B(256, 0), 0xFF);
  EXPECT_TRUE(rec.calls.empty());
}

// Bytes 8 and 9 are changed behind the grid's back. 0x0375 is 885 tenths, so the tone reads 88.5,
// and the grid shows it only after the child is activated and redrawn from the image.
TEST_F(ChannWindow, ActivationRedrawsFromTheImage) {
  frm_chann* w = W();
  Radio_Image[0][8] = 0x75;
  Radio_Image[0][9] = 0x03;
  EXPECT_NE(G()->Text_At(1, Dec), "88.5");
  Activate_Child(w);
  EXPECT_EQ(G()->Text_At(1, Dec), "88.5");
}
