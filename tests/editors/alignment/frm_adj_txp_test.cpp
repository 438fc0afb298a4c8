// The alignment editor window in a started program.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>

#include "editors/alignment/frm_adj_txp.h"
#include "editors/image_rows.h"
#include "files/adj_file.h"
#include "files/whole_file.h"
#include "files/file_dialogs.h"
#include "link/link_engine.h"
#include "support/app_fixture.h"
#include "support/full_disk.h"
#include "support/sim_fixture.h"

namespace {
// Compared whole against each range message the TX power boxes raise, so any change to the
// window's spacing or punctuation in that message fails the tests.
const QString kTx63 = QString::fromUtf8(" 输入数字范围为 0 - 63 ！");
const QString kSql100 = QString::fromUtf8(" 输入数字范围为 0 - 100 ！");
const QString kSql10 = QString::fromUtf8(" 输入数字范围为 0 - 10 ！");
// The title that the value boxes' range messages carry, even with the English captions. The limit,
// transfer and file messages carry "Operate Prompt" instead, so the two kinds are checked apart.
const QString kTitleZh = QString::fromUtf8("操作提示");

// Every element of the alignment image except the listed ones equals `was`.
::testing::AssertionResult Only_Changed(const Adj_Table& was, std::vector<std::pair<int, int>> cells) {
  // Scans row by row, and a cell counts as listed when any pair matches it. It fails at the first
  // unlisted cell that differs, naming its row, cell and both values, so one call proves an action
  // touched nothing else. Listed cells may change or stay the same.
  for (int r = 0; r < Adj_Rows; ++r)
    for (int c = 0; c < Image_Cols; ++c) {
      bool listed = false;
      for (auto [lr, lc] : cells) listed = listed || (lr == r && lc == c);
      if (!listed && Adj_Image[r][c] != was[r][c])
        return ::testing::AssertionFailure() << "row " << r << " cell " << c << " changed from " << was[r][c]
                                             << " to " << Adj_Image[r][c];
    }
  return ::testing::AssertionSuccess();
}
}  // namespace

// Program_Test supplies the started program: the main window w and the recorder rec of message
// boxes, which each test reads through rec.calls and rec.Texts().
class AdjEditor : public Program_Test {
protected:
  void SetUp() override {
    Program_Test::SetUp();
    // Copied before the menu item loads the window, so the tests can show that loading and drawing
    // the factory values leaves the image as the program started it.
    factory = Adj_Image;
    w->frm_adj_Click();
    f = Forms::Find<frm_Adj_Txp>();
    ASSERT_NE(f, nullptr);
  }
  // Tabs are numbered from 1 and Adj_Page from 0, so clicking tab 1 must leave Adj_Page at 0; the
  // assertion keeps a case from acting on the wrong page.
  void Page(int tab) {
    f->TabStrip1->Click_Tab(tab);
    ASSERT_EQ(f->Adj_Page, tab - 1);
  }
  frm_Adj_Txp* f = nullptr;
  Adj_Table factory{};
};

TEST_F(AdjEditor, OpensOnTheBandLimitPageInEnglish) {
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(f->windowTitle(), "Other ");
  // Page 4 is the fifth tab, the band limits, while the strip itself still has tab 1 selected.
  EXPECT_EQ(f->Adj_Page, 4);
  EXPECT_TRUE(f->Frame_Other->isVisible());
  for (QWidget* hidden : {f->Frame_Frame, f->Frame_Sql, f->Frame_Dev}) EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(f->TabStrip1->Selected(), 1) << "the load leaves the strip's selection alone";
  EXPECT_EQ(f->Command_read->text(), "Read");
  EXPECT_EQ(f->Command_Write->text(), "Write");
  EXPECT_EQ(f->Command_def->text(), "Default");
  EXPECT_EQ(f->Command_close->text(), "Close");
  EXPECT_FALSE(f->Command_open->isVisible());
  EXPECT_FALSE(f->Command_save->isVisible());
  EXPECT_FALSE(f->ProgressBar1->isVisible());
  EXPECT_EQ(f->Frame_Other->title(), "Adjustable  frequency  range ");
  EXPECT_EQ(f->TabStrip1->Tab_Caption(1), QString::fromUtf8("发射功率（高）"));
  EXPECT_EQ(f->TabStrip1->Tab_Caption(5), QString::fromUtf8("频率范围"));
  EXPECT_EQ(f->Frame4->title(), QString::fromUtf8("读写频密码"));
  // Factory limits per band: bands 0 and 1 run 136 to 179 and bands 2 and 3 run 400 to 480. Each
  // is shown with a leading blank.
  const char* lows[4] = {" 136", " 136", " 400", " 400"};
  const char* highs[4] = {" 179", " 179", " 480", " 480"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(f->Text_Freq_L[k]->Text(), lows[k]);
    EXPECT_EQ(f->Text_Freq_H[k]->Text(), highs[k]);
    EXPECT_EQ(f->Check_Tx[k]->Value(), 1);
  }
  EXPECT_EQ(f->Text_user_PassWord->Text(), "580417");
  EXPECT_EQ(f->Text_Super_PassWord->Text(), "888888");
  EXPECT_EQ(f->Label_TXP_VHF[0]->text(), "130MHZ");
  EXPECT_EQ(f->Label_TXP_VHF[15]->text(), "190MHZ");
  // For example, box 0 is labelled "130MHZ" and box 15 is labelled "220MHZ".
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f->Label_TXP_UHF0[i]->text(), QString::number(130 + 6 * i) + "MHZ");
  EXPECT_EQ(f->Label_Sq_Offset_Vhf[15]->text(), "190");
  EXPECT_EQ(Adj_Image, factory) << "showing the factory values stores the same values";
  // The menu item only loads: a second time changes nothing.
  w->frm_adj_Click();
  EXPECT_EQ(Forms::Find<frm_Adj_Txp>(), f);
}

TEST_F(AdjEditor, EachPageShowsItsRowsAndTabsSetChineseCaptions) {
  Page(1);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("发射功率调整（高功率）"));
  EXPECT_EQ(f->Frame_Frame->title(), QString::fromUtf8("发射功率调整（高功率）"));
  EXPECT_TRUE(f->Frame_Frame->isVisible());
  EXPECT_FALSE(f->Frame_Other->isVisible());
  // Page 1 shows rows 0 to 3, one per band. Page 2 shows rows 4 to 7 with the same boxes, so its
  // band 3 box 15 is row 7 cell 15. Page 3 shows level row 8+2b in ten boxes and offset row 9+2b
  // in sixteen.
  for (int b = 0; b < 4; ++b)
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(f->Value_Box(Adj_Family::Tx_Power, b, i)->Text(), QString::number(Adj_Default[b][i]));
  Page(2);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("发射功率调整（低功率）"));
  EXPECT_EQ(f->Value_Box(Adj_Family::Tx_Power, 3, 15)->Text(), "15");
  Page(3);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("静噪等级调整"));
  EXPECT_TRUE(f->Frame_Sql->isVisible());
  for (int b = 0; b < 4; ++b) {
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(f->Value_Box(Adj_Family::Sql_Level, b, i)->Text(), QString::number(Adj_Default[8 + 2 * b][i]));
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(f->Value_Box(Adj_Family::Sql_Offset, b, i)->Text(), QString::number(Adj_Default[9 + 2 * b][i]));
  }
  Page(4);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("调制度、输出音量调整"));
  // Entries in the row-16 lists, cells 0 to 13. Each list's index equals its stored cell, so entry
  // n stands for value n.
  const int items[14] = {128, 64, 64, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 128};
  for (int cell = 0; cell < 14; ++cell) {
    EXPECT_EQ(f->List(cell)->List_Count(), items[cell]) << cell;
    EXPECT_EQ(f->List(cell)->List_Index(), Adj_Default[16][cell]) << cell;
  }
  EXPECT_EQ(f->Combo_Tone_Dev->List(5), " 5");
  Page(5);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("频率范围"));
  EXPECT_EQ(Adj_Image, factory);
  EXPECT_TRUE(rec.calls.empty());
}

// The page decides the row a shared box writes. Text_TXP_UHF1[5] stores to row 2 on tab 1 and to
// row 6 on tab 2. "007" stores 7, an emptied box stores 0, and clearing the band 2 transmit box
// stores 0 in row 26 cell 7.
TEST_F(AdjEditor, EachFieldKindStoresItsCellOnly) {
  struct Case {
    int tab;
    std::function<void(frm_Adj_Txp*)> act;
    int row, cell, value;
  } cases[] = {
      {1, [](frm_Adj_Txp* f) { f->Text_TXP_UHF1[5]->Set_Text("33"); }, 2, 5, 33},
      {2, [](frm_Adj_Txp* f) { f->Text_TXP_UHF1[5]->Set_Text("34"); }, 6, 5, 34},
      {3, [](frm_Adj_Txp* f) { f->Text_SQ_UHF2[9]->Set_Text("100"); }, 14, 9, 100},
      {3, [](frm_Adj_Txp* f) { f->Text_Sq_Offset_VHF[15]->Set_Text("10"); }, 9, 15, 10},
      {3, [](frm_Adj_Txp* f) { f->Text_SQ_VHF[3]->Set_Text("007"); }, 8, 3, 7},
      {1, [](frm_Adj_Txp* f) { f->Text_TXP_VHF[0]->Set_Text(""); }, 0, 0, 0},
      {4, [](frm_Adj_Txp* f) { f->Combo_Tone_Dev->Set_List_Index(0); }, 16, 13, 0},
      {4, [](frm_Adj_Txp* f) { f->Combo_Voice_Dev->Set_List_Index(127); }, 16, 0, 127},
      {4, [](frm_Adj_Txp* f) { f->Combo_UHF2_Drive->Set_List_Index(15); }, 16, 12, 15},
      {5, [](frm_Adj_Txp* f) { f->Check_Tx[2]->Set_Value(0); }, 26, 7, 0},
  };
  for (const auto& c : cases) {
    Page(c.tab);
    // A fresh snapshot per case, so Only_Changed judges only this action; the cases run in
    // sequence and each starts from what the last one left.
    const Adj_Table was = Adj_Image;
    c.act(f);
    EXPECT_EQ(Adj_Image[c.row][c.cell], c.value) << "row " << c.row << " cell " << c.cell;
    EXPECT_TRUE(Only_Changed(was, {{c.row, c.cell}}));
  }
  Page(3);
  f->Text_SQ_VHF[3]->Set_Text("007");
  // Storing a number does not rewrite the box, so leading zeros stay on screen.
  EXPECT_EQ(f->Text_SQ_VHF[3]->Text(), "007") << "the box keeps what it shows";
  EXPECT_EQ(Adj_Image[8][3], 7);
  Page(1);
  f->Text_TXP_VHF[0]->Set_Text("");
  EXPECT_EQ(f->Text_TXP_VHF[0]->Text(), "") << "an emptied box stays empty";
  EXPECT_EQ(Adj_Image[0][0], 0);
  EXPECT_TRUE(rec.calls.empty());
  // A list refuses typed keys.
  int key = '5';
  // The key is passed by reference, and the list refuses it by setting it to 0.
  f->Combo_Beep_C->KeyPress(key);
  EXPECT_EQ(key, 0);
}

TEST_F(AdjEditor, BadValuesShowTheFamilyMessageAndPutTheFactoryValueBack) {
  // Each case names the family row whose factory value comes back. "6a", "1 0" and "1.5" are
  // refused like the values past the limit, and "-1" is refused for a squelch level.
  struct Case { int tab; Adj_Family fam; int band, i; const char* text; int row; QString msg; } cases[] = {
      {1, Adj_Family::Tx_Power, 2, 4, "64", 2, kTx63},
      {2, Adj_Family::Tx_Power, 0, 1, "6a", 4, kTx63},
      {3, Adj_Family::Sql_Level, 1, 2, "101", 10, kSql100},
      {3, Adj_Family::Sql_Level, 0, 0, "-1", 8, kSql100},
      {3, Adj_Family::Sql_Offset, 3, 1, "11", 15, kSql10},
      {3, Adj_Family::Sql_Offset, 2, 0, "1 0", 13, kSql10},
      {3, Adj_Family::Sql_Offset, 2, 0, "1.5", 13, kSql10},
  };
  for (const auto& c : cases) {
    Page(c.tab);
    Vb_Text* box = f->Value_Box(c.fam, c.band, c.i);
    // Setting "1" first makes the restore visible: the factory value then differs from what the
    // box held.
    box->Set_Text("1");  // a value that differs from the factory one
    const Adj_Table was = Adj_Image;
    rec.Clear();
    box->Set_Text(c.text);
    ASSERT_EQ(rec.calls.size(), 1u) << c.text;
    EXPECT_EQ(rec.calls[0].text, c.msg);
    EXPECT_EQ(rec.calls[0].title, kTitleZh);
    EXPECT_EQ(rec.calls[0].icon, Msg_Icon::Information);
    EXPECT_EQ(box->Text(), QString::number(Adj_Default[c.row][c.i])) << c.text;
    EXPECT_EQ(Adj_Image[c.row][c.i], Adj_Default[c.row][c.i]) << c.text;
    EXPECT_TRUE(Only_Changed(was, {{c.row, c.i}}));
  }
  // Typing 7 then 0: the 7 is stored, the 70 is refused.
  Page(1);
  rec.Clear();
  Vb_Text* box = f->Text_TXP_VHF[2];
  box->setFocus();
  box->selectAll();
  box->Type_Text("7");
  EXPECT_EQ(Adj_Image[0][2], 7);
  box->Type_Text("0");
  EXPECT_EQ(rec.Texts(), QStringList{kTx63});
  EXPECT_EQ(Adj_Image[0][2], 60);
  EXPECT_EQ(box->Text(), "60");
}

// Adj_Show checks the hidden squelch page too, restoring each bad cell with its family's message
// in row order: row 8 (level, 0..100) before row 11 (offset, 0..10).
TEST_F(AdjEditor, OutOfRangeSquelchOnAHiddenPageIsRestoredWithoutTakingTheFocus) {
  ASSERT_EQ(f->Adj_Page, 4);
  Adj_Image[8][2] = 200;  // from a radio: the squelch page is hidden
  Adj_Image[11][15] = 255;
  // The main window must be active before setting the focus, so that the focus checks below see
  // where the focus really sits.
  w->activateWindow();
  ASSERT_TRUE(Spin_Until([&] { return w->isActiveWindow(); }, 20000));
  f->Text_user_PassWord->setFocus();
  f->Adj_Show();
  EXPECT_EQ(rec.Texts(), (QStringList{kSql100, kSql10}));
  EXPECT_EQ(Adj_Image[8][2], Adj_Default[8][2]);
  EXPECT_EQ(Adj_Image[11][15], Adj_Default[11][15]);
  // Queued events run first, so a focus change posted by the restore would already have happened
  // when the focus is checked.
  Let_Events_Run(5);
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, f->Text_user_PassWord) << "the focus stays where it was";
  EXPECT_NE(focus, f->Text_SQ_VHF[2]);
  EXPECT_NE(focus, f->Text_Sq_Offset_UHF0[15]);
  EXPECT_EQ(f->Adj_Page, 4);
  EXPECT_TRUE(f->Frame_Other->isVisible());
}

// Values out of a control's reach are shown as nothing rather than repaired. A list gets index -1
// and a box stays empty, and the image keeps every byte with no message.
TEST_F(AdjEditor, ValuesTheControlsCannotShowAreLeftAsTheyAre) {
  Adj_Image[16][1] = 64;   // beyond the 0..63 list
  Adj_Image[16][13] = 200;
  Adj_Image[24][0] = 300;  // no byte value (a file from another tool)
  // Cell 7 lies in the super password (cells 6 to 11) and cell 2 in the user one (0 to 5), so both
  // password boxes show empty.
  Adj_Image[31][7] = -5;
  Adj_Image[31][2] = 1000;
  const Adj_Table was = Adj_Image;
  Page(4);
  EXPECT_EQ(f->Combo_CT_Dev->List_Index(), -1);
  EXPECT_EQ(f->Combo_Tone_Dev->List_Index(), -1);
  EXPECT_EQ(f->Combo_DCS_Dev->List_Index(), 16) << "the rest of the page still shows";
  Page(5);
  EXPECT_EQ(f->Text_Freq_L[0]->Text(), "");
  EXPECT_EQ(f->Text_Freq_H[0]->Text(), " 179");
  EXPECT_EQ(f->Text_user_PassWord->Text(), "");
  EXPECT_EQ(f->Text_Super_PassWord->Text(), "");
  EXPECT_EQ(f->Text_Freq_L[2]->Text(), " 400");
  EXPECT_EQ(Adj_Image, was) << "no byte changes";
  EXPECT_TRUE(rec.calls.empty());
}

// A limit box takes at most four characters, and with four even Backspace is refused; with " 14"
// Backspace leaves " 1". Nothing is stored until the box is left.
TEST_F(AdjEditor, BandLimitBoxesTakeFourCharactersAndCheckOnLeaving) {
  Vb_Text* lo = f->Text_Freq_L[0];
  lo->setFocus();
  lo->Set_Text("");
  lo->Type_Text("1234");
  EXPECT_EQ(lo->Text(), "1234");
  lo->Type_Key('5');
  EXPECT_EQ(lo->Text(), "1234") << "a fifth character is refused";
  lo->Type_Key(8);
  EXPECT_EQ(lo->Text(), "1234") << "Backspace too, with four characters";
  lo->Set_Text(" 14");
  lo->Type_Key(8);
  EXPECT_EQ(lo->Text(), " 1");
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(Adj_Image, factory) << "nothing is stored while a box is edited";

  using V = Limit_Verdict;
  // A refused box shows the band's edge without a blank: 179 or 520 for an upper box, 130 or 400
  // for a lower one. An accepted box shows the text as given.
  struct Case { bool upper; int band; const char* text; V verdict; const char* shown; } cases[] = {
      {true, 0, "179", V::Ok, "179"},
      {true, 0, "180", V::Upper_Above_Max, "179"},
      {true, 2, "520", V::Ok, "520"},
      {true, 2, "521", V::Upper_Above_Max, "520"},
      {true, 1, "", V::Upper_Below_Lower, "179"},
      {true, 1, "135", V::Upper_Below_Lower, "179"},
      {false, 3, "400", V::Ok, "400"},
      {false, 3, "399", V::Lower_Below_Min, "400"},
      {false, 1, "", V::Lower_Below_Min, "130"},
      {false, 1, "179", V::Ok, "179"},  // equal limits
      {false, 0, "18 0", V::Lower_Above_Upper, "130"},
  };
  for (const auto& c : cases) {
    // Image and boxes are reset for each case, so a limit stored by one case cannot shift the next
    // case's bounds.
    Vb_Text* box = c.upper ? f->Text_Freq_H[c.band] : f->Text_Freq_L[c.band];
    // Start from the factory limits.
    Adj_Image = factory;
    f->Adj_Show();
    const Adj_Table was = Adj_Image;
    rec.Clear();
    box->Set_Text(c.text);
    if (c.upper)
      f->Text_Freq_H_LostFocus(c.band);
    else
      f->Text_Freq_L_LostFocus(c.band);
    EXPECT_EQ(box->Text(), c.shown) << c.text;
    if (c.verdict == V::Ok) {
      EXPECT_TRUE(rec.calls.empty()) << c.text;
      // An accepted limit becomes three digit cells in row 24+band, the lower in cells 0 to 2 and
      // the upper in 3 to 5; "520" as band 2's upper gives row 26 cells 3 to 5 = 5, 2, 0.
      const int v = QString(c.text).toInt();
      const int first = c.upper ? 3 : 0;
      EXPECT_EQ(Adj_Image[24 + c.band][first], v / 100);
      EXPECT_EQ(Adj_Image[24 + c.band][first + 1], v / 10 % 10);
      EXPECT_EQ(Adj_Image[24 + c.band][first + 2], v % 10);
    } else {
      ASSERT_EQ(rec.calls.size(), 1u) << c.text;
      EXPECT_EQ(rec.calls[0].text, Limit_Message(c.verdict));
      EXPECT_EQ(rec.calls[0].title, "Operate Prompt");
      EXPECT_EQ(rec.calls[0].icon, Msg_Icon::Exclamation);
      EXPECT_EQ(Adj_Image, was) << c.text << ": nothing stored";
    }
  }
  EXPECT_EQ(Limit_Message(V::Upper_Above_Max),
            "Receive frequency of upper limit can't more than the highest of work frequency. ");
}

// Focus is moved as a mouse click moves it, so leaving band 1's upper box raises the message and
// restores 179. Then the focus is awaited back in that box, and band 2's lower box, which holds
// the factory 400, stays quiet.
TEST_F(AdjEditor, ARefusedLimitTakesTheFocusBackOnceTheMessageIsGone) {
  w->activateWindow();
  ASSERT_TRUE(Spin_Until([&] { return w->isActiveWindow(); }, 20000));
  f->Text_Freq_H[1]->setFocus(Qt::MouseFocusReason);  // as a click puts it there
  ASSERT_TRUE(f->Text_Freq_H[1]->hasFocus());
  f->Text_Freq_H[1]->Set_Text("200");
  f->Text_Freq_L[2]->setFocus(Qt::MouseFocusReason);  // leaving the box runs its check
  EXPECT_EQ(rec.Texts(), QStringList{Limit_Message(Limit_Verdict::Upper_Above_Max)});
  EXPECT_EQ(f->Text_Freq_H[1]->Text(), "179");
  ASSERT_TRUE(Spin_Until([&] { return f->Text_Freq_H[1]->hasFocus(); }, 20000));
  Let_Events_Run(5);
  EXPECT_EQ(rec.calls.size(), 1u) << "the box left meanwhile holds a good limit: no further message";
  EXPECT_EQ(Adj_Image, factory);
}

TEST_F(AdjEditor, AnAcceptedLimitRewritesEveryBandAsWholeDigits) {
  // Limit rows from a radio: band 1 with a tens cell above 9 (146 all the
  // same), band 2 no three-digit number at all, band 3 below its band.
  const int rows[4][8] = {{1, 3, 6, 1, 7, 9, 0, 1},
                          {0, 14, 6, 1, 7, 9, 0, 1},
                          {25, 5, 5, 4, 8, 0, 0, 1},
                          {0, 0, 0, 4, 8, 0, 0, 1}};
  // The three cells are read as hundreds, tens and units: band 1's 0, 14, 6 gives 0 + 140 + 6 =
  // 146, band 2's 25, 5, 5 gives 2555, and band 3's zeros give 0.
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 8; ++c) Adj_Image[24 + k][c] = static_cast<int16_t>(rows[k][c]);
  f->Adj_Show();
  EXPECT_EQ(f->Text_Freq_L[1]->Text(), " 146");
  EXPECT_EQ(f->Text_Freq_L[2]->Text(), " 2555") << "shown as it is";
  EXPECT_EQ(f->Text_Freq_L[3]->Text(), " 0");
  const Adj_Table was = Adj_Image;
  // A pasted fraction within the bounds is stored as whole MHz.
  f->Text_Freq_L[0]->Set_Text(" 140.7");
  // " 140.7" is stored as 1, 4, 0. Band 1's row is rewritten too, its 146 becoming 1, 4, 6, while
  // rows 26 and 27 keep their cells.
  f->Text_Freq_L_LostFocus(0);
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(Row16_Of(Adj_Image[24]), (Row16{1, 4, 0, 1, 7, 9, 0, 1}));
  EXPECT_EQ(Row16_Of(Adj_Image[25]), (Row16{1, 4, 6, 1, 7, 9, 0, 1}));
  EXPECT_EQ(Row16_Of(Adj_Image[26]), Row16_Of(was[26])) << "a limit the band does not accept keeps its cells";
  EXPECT_EQ(Row16_Of(Adj_Image[27]), Row16_Of(was[27]));
  // Every limit cell the acceptance rewrote must hold a single digit.
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 6; ++c)
      if (Adj_Image[24 + k][c] != was[24 + k][c]) {
        EXPECT_LE(Adj_Image[24 + k][c], 9) << k << "," << c;
      }
  // The lower box of band 2, above the band, is refused although the upper
  // box beside it is no smaller.
  f->Text_Freq_H[2]->Set_Text("2555");
  f->Text_Freq_L[2]->Set_Text("530");
  f->Text_Freq_L_LostFocus(2);
  EXPECT_EQ(rec.Texts(), QStringList{Limit_Message(Limit_Verdict::Lower_Above_Upper)});
  EXPECT_EQ(f->Text_Freq_L[2]->Text(), "400");
}

TEST_F(AdjEditor, PasswordsTypedAreStoredCentred) {
  // Each password takes six cells of row 31: user 0 to 5, super 6 to 11. Letters are stored
  // upper-cased and padded to six with blanks (32), at most six characters are kept, and "a b"
  // stores 11 for its inner blank.
  struct Case { Vb_Text* box; const char* typed; int first; std::array<int, 6> cells; } cases[] = {
      {f->Text_user_PassWord, "ab", 0, {32, 32, 'A', 'B', 32, 32}},
      {f->Text_user_PassWord, "12345", 0, {'1', '2', '3', '4', '5', 32}},
      {f->Text_user_PassWord, "", 0, {32, 32, 32, 32, 32, 32}},
      {f->Text_user_PassWord, "a b", 0, {32, 'A', 11, 'B', 32, 32}},
      {f->Text_Super_PassWord, "7", 6, {32, 32, '7', 32, 32, 32}},
      {f->Text_Super_PassWord, "+-Zz123", 6, {'+', '-', 'Z', 'Z', '1', '2'}},
  };
  for (const auto& c : cases) {
    const Adj_Table was = Adj_Image;
    // The box is emptied first, so the typed text replaces what the last case left.
    c.box->setFocus();
    c.box->selectAll();
    c.box->del();
    c.box->Type_Text(c.typed);
    EXPECT_EQ(c.box->Text(), c.typed) << "the box keeps its text as typed";
    std::vector<std::pair<int, int>> cells;
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(Adj_Image[31][c.first + k], c.cells[k]) << c.typed << " cell " << k;
      cells.push_back({31, c.first + k});
    }
    EXPECT_TRUE(Only_Changed(was, cells));
  }
  // Shown again, a stored password reads back without its centring blanks.
  f->Adj_Show();
  EXPECT_EQ(f->Text_user_PassWord->Text(), "AB ");
}

TEST_F(AdjEditor, DefaultPutsEveryRowBackUnlessBusy) {
  // Rows 0 to 31 get digit patterns, so every cell differs from most factory values.
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 16; ++c) Adj_Image[r][c] = static_cast<int16_t>((r + c) % 10);
  // Set on the engine directly, the busy flag alone makes Default refuse; this title is spelt
  // "Operate prompt", unlike the others.
  f->Engine()->Busy_Read = -1;
  const Adj_Table was = Adj_Image;
  f->Command_def_Click();
  EXPECT_EQ(rec.Texts(), QStringList{"Read-write operating with transceiver ."});
  EXPECT_EQ(rec.calls[0].title, "Operate prompt");
  EXPECT_EQ(Adj_Image, was);
  f->Engine()->Busy_Read = 0;
  rec.Clear();
  // The bar and label are set so that Default's hiding and clearing of them can be seen.
  f->ProgressBar1->show();
  f->Label_tr_count->setText("x");
  f->Command_def_Click();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(Adj_Image, factory);
  EXPECT_FALSE(f->ProgressBar1->isVisible());
  EXPECT_EQ(f->Label_tr_count->text(), "");
  EXPECT_EQ(f->Text_Freq_L[0]->Text(), " 136");
}

TEST_F(AdjEditor, ClosingWhileATransferRunsIsRefused) {
  // A running write is faked by the flag alone, as with reads above.
  f->Engine()->Busy_Write = -1;
  const QString refused = "Read-write operating，don't close the window.,";
  f->Command_close_Click();
  ASSERT_NE(f->Host(), nullptr);
  f->Host()->close();  // the window's own close box
  EXPECT_EQ(rec.Texts(), (QStringList{refused, refused}));
  EXPECT_EQ(Forms::Find<frm_Adj_Txp>(), f);
  // Open and save are refused as well, and their windows never load, which makes rec.calls[3] the
  // save's refusal.
  f->Command_open_Click();
  f->Command_save_Click();
  EXPECT_EQ(rec.calls.size(), 4u);
  EXPECT_EQ(rec.calls[3].text, "Read-write operating with transceiver .");
  EXPECT_EQ(Forms::Find<Form_open_adj>(), nullptr);
  EXPECT_EQ(Forms::Find<Form_save_adj>(), nullptr);
  f->Engine()->Busy_Write = 0;
  f->Host()->close();
  EXPECT_EQ(Forms::Find<frm_Adj_Txp>(), nullptr);
  // Pending events run so the closed window is gone before the menu item loads a new one.
  Let_Events_Run();
  w->frm_adj_Click();
  f = Forms::Find<frm_Adj_Txp>();
  ASSERT_NE(f, nullptr);
  f->Command_close_Click();
  EXPECT_EQ(Forms::Find<frm_Adj_Txp>(), nullptr);
}

TEST_F(AdjEditor, ChineseMessagesAndCaptions) {
  // The language is read when the window loads, so Lang_Flag is set between unload and reload.
  f->Unload();
  Let_Events_Run();
  // -1 selects the Chinese captions and messages.
  Lang_Flag = -1;
  w->frm_adj_Click();
  f = Forms::Find<frm_Adj_Txp>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("其他"));
  EXPECT_EQ(f->Command_read->text(), QString::fromUtf8("读 取"));
  EXPECT_EQ(f->Label9[0]->text(), QString::fromUtf8("从"));
  f->Text_Freq_H[0]->Set_Text("200");
  f->Text_Freq_H_LostFocus(0);
  EXPECT_EQ(rec.Texts(), QStringList{QString::fromUtf8("上限频率不可大于该频段最大工作频率")});
  EXPECT_EQ(rec.calls[0].title, kTitleZh);
}

// ---- the alignment file through the request flags ---------------------------------

class AdjEditorFile : public AdjEditor {
protected:
  // Paths in a temporary folder that is removed with the fixture.
  QString Path(const char* name) { return dir.filePath(name); }
  void Write(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  QTemporaryDir dir;
};

TEST_F(AdjEditorFile, SaveThenLoadThroughTheFlags) {
  // A request is File_Path plus a flag set to -1. The window's poll handles it, sets the flag back
  // to 0 and reports with a message, which Spin_Until awaits.
  File_Path = Path("a.adj");
  Adj_Save_Flag = -1;
  ASSERT_TRUE(Spin_Until([this] { return !rec.calls.empty(); }, 20000));
  EXPECT_EQ(Adj_Save_Flag, 0);
  EXPECT_EQ(rec.Texts(), QStringList{"Complete storing optional parameters."});
  EXPECT_EQ(rec.calls[0].title, "Operate Prompt");
  // Changed in the image, then loaded back: the file's values return.
  Adj_Image[0][0] = 5;
  Adj_Image[24][0] = 3;
  f->ProgressBar1->show();
  rec.Clear();
  Adj_Open_Flag = -1;
  ASSERT_TRUE(Spin_Until([this] { return !rec.calls.empty(); }, 20000));
  EXPECT_EQ(rec.Texts(), QStringList{"Succeed fold the optional parameters from file."});
  EXPECT_EQ(Adj_Image, factory);
  EXPECT_EQ(f->Text_Freq_L[0]->Text(), " 136") << "the page shown is redrawn";
  EXPECT_FALSE(f->ProgressBar1->isVisible());
  // Both flags in one tick: loaded first, then saved.
  Write(Path("b.adj"), QByteArray(Adj_File_Text(factory)).replace(" 60 ", " 61 "));
  File_Path = Path("b.adj");
  rec.Clear();
  Adj_Open_Flag = -1;
  Adj_Save_Flag = -1;
  ASSERT_TRUE(Spin_Until([this] { return rec.calls.size() >= 2; }, 20000));
  EXPECT_EQ(rec.Texts(), (QStringList{"Succeed fold the optional parameters from file.",
                                      "Complete storing optional parameters."}));
  EXPECT_EQ(Adj_Image[0][0], 61);
}

TEST_F(AdjEditorFile, ARefusedFileChangesNothing) {
  // 256 is no byte value, so the loader refuses the whole file.
  QByteArray bad = Adj_File_Text(factory);
  bad.replace(" 60 ", " 256 ");
  Write(Path("bad.adj"), bad);
  Adj_Image[3][3] = 7;
  // An edit not yet stored, which the refused load must leave on screen.
  f->Text_Freq_L[0]->Set_Text("150");  // an edit not yet stored
  f->ProgressBar1->show();
  f->Label_tr_count->setText("keep");
  const Adj_Table was = Adj_Image;
  File_Path = Path("bad.adj");
  Adj_Open_Flag = -1;
  ASSERT_TRUE(Spin_Until([this] { return !rec.calls.empty(); }, 20000));
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_TRUE(rec.calls[0].text.contains("outside 0..255")) << rec.calls[0].text.toStdString();
  EXPECT_EQ(Adj_Image, was);
  EXPECT_EQ(f->Text_Freq_L[0]->Text(), "150");
  EXPECT_TRUE(f->ProgressBar1->isVisible());
  EXPECT_EQ(f->Label_tr_count->text(), "keep");
  // A save that cannot be made says so.
  rec.Clear();
  // A folder that does not exist, so the save must fail and say so.
  File_Path = Path("no/such/folder/x.adj");
  Adj_Save_Flag = -1;
  ASSERT_TRUE(Spin_Until([this] { return !rec.calls.empty(); }, 20000));
  EXPECT_TRUE(rec.calls[0].text.startsWith("The alignment parameters could not be stored")) << rec.calls[0].text.toStdString();
}

// A save onto a disk that takes no more bytes says it failed and why, and
// leaves the old file whole.
TEST_F(AdjEditorFile, ASaveTheDiskCannotTakeSaysSoAndKeepsTheOldFile) {
  const QByteArray old = Adj_File_Text(factory);
  Write(Path("old.adj"), old);
  Adj_Image[0][0] = 61;
  {
    // While this object lives, no file may grow past 0 bytes; the scope ends it before the checks.
    File_Size_Limit full(0);
    ASSERT_TRUE(full.Active());
    File_Path = Path("old.adj");
    Adj_Save_Flag = -1;
    ASSERT_TRUE(Spin_Until([this] { return !rec.calls.empty(); }, 20000));
  }
  EXPECT_EQ(rec.Texts().join('|').toStdString(),
            ("The alignment parameters could not be stored: " + File_Error_Reason(EFBIG)).toStdString());
  // The old file must match byte for byte, and the folder must hold no other file, such as one
  // left by the failed save.
  EXPECT_TRUE(Bytes_On_Disk(Path("old.adj")) == old) << "the old file was damaged";
  EXPECT_EQ(Everything_In(dir.path()), "old.adj");
}

TEST_F(AdjEditorFile, ThePollStopsWithTheWindow) {
  // Closing stops the request poll, so the flag stays -1 until the window is loaded again.
  f->Command_close_Click();
  Let_Events_Run();
  File_Path = Path("c.adj");
  Adj_Save_Flag = -1;
  Spin_For(800);
  EXPECT_EQ(Adj_Save_Flag, -1) << "a request waits for the next load";
  EXPECT_FALSE(QFile::exists(Path("c.adj")));
  w->frm_adj_Click();
  ASSERT_TRUE(Spin_Until([] { return Adj_Save_Flag == 0; }, 20000));
  EXPECT_TRUE(QFile::exists(Path("c.adj")));
}

TEST_F(AdjEditorFile, ARequestDuringATransferWaitsForItsEnd) {
  // Marked busy by the flag; a save request waits through 1200 ms, and once the flag is 0 it is
  // carried out.
  f->Engine()->Busy_Read = -1;
  File_Path = Path("busy.adj");
  Adj_Save_Flag = -1;
  Spin_For(1200);
  EXPECT_EQ(Adj_Save_Flag, -1);
  EXPECT_FALSE(QFile::exists(Path("busy.adj")));
  f->Engine()->Busy_Read = 0;
  ASSERT_TRUE(Spin_Until([] { return Adj_Save_Flag == 0; }, 20000));
  EXPECT_TRUE(QFile::exists(Path("busy.adj")));
}
