/*
 * Runs the 5 tone editor window: a tab strip switches between a Standards page (a standards grid
 * with a frequency table for the selected standard) and an Encode page (an encode grid, four delay
 * lists, the decode standard and reset time, and two rows of frame checkboxes). A Decode page is
 * built as well but no tab shows it. The Standards page, the encode grid and the settings store
 * every pick into the image through the Tone5_* calls at once, and Tone5_Show redraws everything
 * from the image. The decode grid and Action_Flags hold their own state, which Decode_Page
 * collects for a file save. All editable lists share Undo_Text: focus or a pick records it, and a
 * typed change is put back to it.
 */
#include "frm_5tone.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "data/shared_state.h"
#include "data/tone5_tables.h"
#include "editors/editor_window.h"
#include "editors/signalling/digit_codes.h"
#include "editors/signalling/tone5_area.h"
#include "files/file_dialogs.h"
#include "files/sig_file.h"
#include "link/link_engine.h"
#include "link/tone5_link.h"
#include "platform/main_frame.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/vb_controls.h"
#include "platform/vb_grid.h"
#include "platform/vb_tabstrip.h"

namespace {
// Height of every page frame; Lay_Out converts it to pixels and sizes the tab strip around it.
constexpr int kPageHeight = 6100;  // twips
// Shown when a frame typed into either grid has the wrong length as its cell is left.
constexpr Zh_En kFrameDigits{"编码位数为 5 位 ！", "Encode Digit is 5 Bits."};
// Shown by Text_Decode_Change once the decode box holds six or more characters.
constexpr Zh_En kDecodeDigits{"解码位数为 5 位 ！", "Decode Digit is 5 Bits."};
// Shown once for each character of the decode box that is not an uppercase hex digit.
constexpr Zh_En kHexOnly{"码组字符只能是 0 - 9 或 A - F  ！", "Group Digits only by 0 to 9 and A to F."};
// The English title of the digit-count warnings ends with a double quote.
constexpr Zh_En kDigitsTitle{"操作提示", "Operate Prompt\""};

// Only uppercase digits pass, so a lowercase 'a' or 'f' raises the hex warning.
bool Hex_Upper(QChar c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Makes an editable list that follows the Put_Back typing rule against the given undo string;
// every caller passes the shared Undo_Text.
Vb_Combo* New_List(QWidget* parent, QString* undo) {
  auto* c = new Vb_Combo(parent, true);
  c->Set_Typing_Rule(Typing_Rule::Put_Back, undo);
  return c;
}

// Closing mid-transfer is refused with the busy message, by the button and
// the close box alike; the option-file dialogs close with the window.
const Editor_Rules kRules{.close_refused = link_text::Busy,
                          .close_box_refused = link_text::Busy,
                          .default_clears_transfer = true,
                          .files = Files_Of<Form_open_chann, Form_save_chann, Form_open_menu, Form_save_menu>()};
}  // namespace

// The engine is given Tone5_Show as its callback and is parented to the window. The controls are
// built between creating it and attaching it.
frm_5tone::frm_5tone() : Editor_Window(kRules) {
  // The lambda captures the window, so whenever the engine calls it the whole page is redrawn from
  // the image.
  auto* engine = new Link_Engine(Tone5_Link_Profile([this] { Tone5_Show(); }), this);
  Build_Controls();
  Attach_Engine(engine);
}

frm_5tone::~frm_5tone() = default;

// ---- construction -------------------------------------------------------------------

void frm_5tone::Build_Controls() {
  // Each tab click runs TabStrip1_Click, which swaps the visible page frame.
  TabStrip1 = new Vb_TabStrip(this);
  TabStrip1->Click = [this] { TabStrip1_Click(); };

  // Standards page.
  Frame_std = new QGroupBox(this);
  Label_std_name = new QLabel(Frame_std);
  // The standard selector: a pick records its text as the undo text and refills the 16 frequency
  // labels.
  Combo_stxh = New_List(Frame_std, &Undo_Text);
  Combo_stxh->Click = [this] {
    Undo_Text = Combo_stxh->Text();
    Freq_Show();
  };
  Combo_stxh->GotFocus = [this] { Undo_Text = Combo_stxh->Text(); };
  // Typed text is replaced by the last recorded text and the list takes the focus, so only list
  // picks change the selector.
  Combo_stxh->Change = [this] { Put_Back(Combo_stxh, true); };
  // Sixteen code/frequency label pairs; each frequency shows a placeholder until Freq_Show fills
  // it for the selected standard.
  for (int i = 0; i < 16; ++i) {
    Label_code[i] = new QLabel(Cov_b2c(static_cast<int16_t>(i)), Frame_std);
    Label_freq[i] = new QLabel("200.0", Frame_std);
  }
  MSF_Chann = new Vb_Grid(Frame_std);
  MSF_Chann->Click = [this] { MSF_Chann_Click(); };
  MSF_Chann->LeaveCell = [this] { MSF_Chann_LeaveCell(); };
  Combo_edit = New_List(Frame_std, &Undo_Text);
  Combo_edit->hide();
  Combo_edit->Click = [this] { Combo_edit_Click(); };
  // The third argument makes Put_Back do nothing while the list is hidden, so changes to the list
  // while no cell is being edited are left alone.
  Combo_edit->Change = [this] { Put_Back(Combo_edit, true, true); };
  Text_Edit = new Vb_Text(Frame_std);
  Text_Edit->hide();
  MSF_Chann->Attach_Editor(Combo_edit);
  MSF_Chann->Attach_Editor(Text_Edit);

  // Encode page.
  Frame_Encode = new QGroupBox(this);
  Frame_Encode->hide();
  MSF_Encode = new Vb_Grid(Frame_Encode);
  MSF_Encode->Click = [this] { MSF_Encode_Click(); };
  MSF_Encode->LeaveCell = [this] { MSF_Encode_LeaveCell(); };
  MSF_Encode->DblClick = [this] { MSF_Encode_DblClick(); };
  Combo_Encode = New_List(Frame_Encode, &Undo_Text);
  Combo_Encode->hide();
  Combo_Encode->Click = [this] { Combo_Encode_Click(); };
  Combo_Encode->GotFocus = [this] { Undo_Text = Combo_Encode->Text(); };
  Combo_Encode->Change = [this] { Put_Back(Combo_Encode, false); };
  Text_Encode = new Vb_Text(Frame_Encode);
  Text_Encode->hide();
  // Tone5_Frame_Key gets the key by reference together with the text the box would hold after it,
  // so it can change or drop the key before it lands.
  Text_Encode->KeyPress = [this](int& key) { Tone5_Frame_Key(key, Text_Encode->Text_For_Key(key)); };
  Text_Encode->Change = [this] { Text_Encode_Change(); };
  Text_Encode->LostFocus = [this] { Text_Encode_LostFocus(); };
  MSF_Encode->Attach_Editor(Combo_Encode);
  MSF_Encode->Attach_Editor(Text_Encode);
  // Four delay lists; a pick stores its list index into settings slot Tone5_Group_Delay + k. The
  // click lambda captures k and the list by value and needs no window pointer.
  for (int k = 0; k < 4; ++k) {
    Label_enc_ys[k] = new QLabel(Frame_Encode);
    Vb_Combo* c = New_List(Frame_Encode, &Undo_Text);
    Combo_Enc_ys[k] = c;
    c->Click = [k, c] { Tone5_Settings_Pick(Tone5_Group_Delay + k, c->List_Index()); };
    c->GotFocus = [this, c] { Undo_Text = c->Text(); };
    c->Change = [this, c] { Put_Back(c, true); };
  }
  Frame1 = new QGroupBox(Frame_Encode);
  Label_Decode_HJ = new QLabel(Frame1);
  Frame2 = new QGroupBox(Frame_Encode);
  Label_Decode_Disp = new QLabel(Frame2);
  // Checkbox i sets or clears bit i of the call-frames or display-frames settings byte, the same
  // bits Tone5_Show reads back with (byte >> i) & 1.
  for (int i = 0; i < 3; ++i) {
    Check_Decode_HJ[i] = new Vb_Check(Frame1);
    Check_Decode_HJ[i]->Click = [this, i] {
      Tone5_Settings_Bit(Tone5_Call_Frames, i, Check_Decode_HJ[i]->Value() != 0);
    };
    Check_Decode_Disp[i] = new Vb_Check(Frame2);
    Check_Decode_Disp[i]->Click = [this, i] {
      Tone5_Settings_Bit(Tone5_Display_Frames, i, Check_Decode_Disp[i]->Value() != 0);
    };
  }
  Frame3 = new QGroupBox(Frame_Encode);
  Label_Decode_Std = new QLabel(Frame3);
  // Typing is refused and every key is zeroed, so only a list pick can change the decode standard.
  Combo_Decode_Std = new Vb_Combo(Frame3, true);
  Combo_Decode_Std->Set_Typing_Rule(Typing_Rule::Refused);
  Combo_Decode_Std->KeyPress = [](int& key) { key = 0; };
  Combo_Decode_Std->Click = [this] { Tone5_Settings_Pick(Tone5_Decode_Std, Combo_Decode_Std->List_Index()); };
  Label_Reset_Time = new QLabel(Frame3);
  Combo_Dec_Res_Time = New_List(Frame3, &Undo_Text);
  Combo_Dec_Res_Time->Click = [this] { Tone5_Settings_Pick(Tone5_Reset_Time, Combo_Dec_Res_Time->List_Index()); };
  Combo_Dec_Res_Time->GotFocus = [this] { Undo_Text = Combo_Dec_Res_Time->Text(); };
  Combo_Dec_Res_Time->Change = [this] { Put_Back(Combo_Dec_Res_Time, false); };

  // Decode page (no tab shows it).
  Frame_Decode = new QGroupBox(this);
  Frame_Decode->hide();
  MSF_Decode = new Vb_Grid(Frame_Decode);
  MSF_Decode->Click = [this] { MSF_Decode_Click(); };
  MSF_Decode->LeaveCell = [this] { MSF_Decode_LeaveCell(); };
  MSF_Decode->DblClick = [this] { MSF_Decode_DblClick(); };
  Combo_Decode = New_List(Frame_Decode, &Undo_Text);
  Combo_Decode->hide();
  Combo_Decode->GotFocus = [this] { Undo_Text = Combo_Decode->Text(); };
  Combo_Decode->Click = [this] { Undo_Text = Combo_Decode->Text(); };
  Combo_Decode->Change = [this] { Put_Back(Combo_Decode, false); };
  Text_Decode = new Vb_Text(Frame_Decode);
  Text_Decode->hide();
  Text_Decode->Change = [this] { Text_Decode_Change(); };
  MSF_Decode->Attach_Editor(Combo_Decode);
  MSF_Decode->Attach_Editor(Text_Decode);
  Frame_Dec_xx = new QGroupBox(Frame_Decode);
  for (int f = 0; f < 3; ++f) Label_F[f] = new QLabel(Frame_Dec_xx);
  Label_Disp = new QLabel(Frame_Dec_xx);
  Label_led = new QLabel(Frame_Dec_xx);
  Label_ctrl = new QLabel(Frame_Dec_xx);
  Label_Tishi = new QLabel(Frame_Dec_xx);
  Label9 = new QLabel(QString::fromUtf8("组呼位"), Frame_Dec_xx);
  for (int k = 0; k < 5; ++k) Label_zh[k] = new QLabel(QString::number(k + 1), Frame_Dec_xx);
  // Every action box saves the whole box set into Action_Flags for the current Action_Entry when
  // it is clicked.
  auto action_box = [this] {
    auto* b = new Vb_Check(Frame_Dec_xx);
    b->Click = [this] { Action_Save(Action_Entry); };
    return b;
  };
  // For each of the three frames: the four action boxes and five group-call bit boxes, Check_zh
  // indexed [bit][frame].
  for (int f = 0; f < 3; ++f) {
    Check_Disp[f] = action_box();
    Check_Led[f] = action_box();
    Check_Kz[f] = action_box();
    Check_Ts[f] = action_box();
    for (int k = 0; k < 5; ++k) Check_zh[k][f] = action_box();
  }
  // Its click enables or disables the reply widgets below it.
  Check_Dec_back = new Vb_Check(Frame_Decode);
  Check_Dec_back->setText(QString::fromUtf8("所有帧成功解码后回复"));
  Check_Dec_back->Click = [this] { Check_Dec_back_Click(); };
  Check_Dec_Bcl = new Vb_Check(Frame_Decode);
  Check_Dec_Bcl->setText(QString::fromUtf8("信道空闲时回复"));
  Label8 = new QLabel(QString::fromUtf8("回复延迟时间（MS）"), Frame_Decode);
  Combo_Dec_Back_Time = New_List(Frame_Decode, &Undo_Text);
  Combo_Dec_Back_Time->GotFocus = [this] { Undo_Text = Combo_Dec_Back_Time->Text(); };
  Combo_Dec_Back_Time->Click = [this] { Undo_Text = Combo_Dec_Back_Time->Text(); };
  Combo_Dec_Back_Time->Change = [this] { Put_Back(Combo_Dec_Back_Time, false); };

  // Buttons, transfer display, the engine's password box (never shown).
  Command_read = new QPushButton(this);
  Command_Write = new QPushButton(this);
  Command_def = new QPushButton(this);
  Command_save = new QPushButton(this);
  Command_open = new QPushButton(this);
  Command_close = new QPushButton(this);
  // The transfer bar starts hidden at zero; Tone5_Show hides it again on every redraw.
  ProgressBar1 = New_Transfer_Bar(this);
  ProgressBar1->setValue(0);
  ProgressBar1->hide();
  Label_tr_count = new QLabel(this);
  // Lay_Out places Label_PassWord and Text_PassWord, so this has to run before the first layout.
  Build_Password_Box();

  // Row 0 is the header row and data rows start at 1; MSF_Decode rows 1..15 are the 15 decode
  // entries.
  MSF_Chann->Set_Rows(16);
  MSF_Encode->Set_Rows(16);
  MSF_Decode->Set_Rows(16);
}

// ---- loading --------------------------------------------------------------------------

void frm_5tone::Form_Load() {
  // The window is sized to the main frame divided by 1.3 across and 1.25 down: a 13000 by 10000
  // twip frame gives 10000 by 8000, then centred in the host client area.
  const QSizeF main = Main_Frame_Twips();
  const QSizeF client = Main_Client_Twips();
  const double w = main.width() / 1.3, h = main.height() / 1.25;
  resize(Twips_To_Px(w), Twips_To_Px(h));
  Show_As_Child();
  if (Host()) {
    Place_Window_Twips(Host(), (client.width() - w) / 2, (client.height() - h) / 2, w, h);
  }
  // Texts come before the layout because Lay_Out measures the encode page labels' text to size
  // that page.
  Set_Texts();
  Lay_Out();
  // The lists must be filled before Tone5_Show, since Select_Stored maps stored bytes against each
  // list's item count.
  Tone5_InitControls();
  // Brings the reply widgets' enabled state in line with the reply checkbox's starting value.
  Check_Dec_back_Click();
  Tone5_Show();
  // The poll calls Timer4_Timer, which answers open and save requests raised through Sig_Open_Flag
  // and Sig_Save_Flag.
  Start_File_Poll([this] { Timer4_Timer(); });
}

void frm_5tone::Timer4_Timer() {
  Serve_File_Requests(Sig_Open_Flag, [this] { Tone5_FileLoad(); }, Sig_Save_Flag, [this] { Tone5_FileSave(); });
}

// Positions every control in pixels, converting fixed twip measures through px; the tab strip is
// placed first because the three pages take their top and width from its client rectangle.
void frm_5tone::Lay_Out() {
  auto px = [](double twips) { return Twips_To_Px(twips); };
  const int sw = width();
  // A provisional height of 100 is used only to probe where the client area begins; the strip is
  // then resized to hold page_h plus margins.
  TabStrip1->setGeometry(px(120), px(240), static_cast<int>(sw / 1.03), 100);
  const QRect probe = TabStrip1->Client_Rect();
  const int page_top = probe.top() + px(200);
  const int page_h = px(kPageHeight);
  TabStrip1->resize(TabStrip1->width(), page_top - TabStrip1->y() + page_h + px(150));
  const QRect cr = TabStrip1->Client_Rect();
  Frame_std->setGeometry(cr.left(), page_top, cr.width(), page_h);
  // The encode frame starts 2000 twips narrower than the others and may be widened below when its
  // labels need room.
  Frame_Encode->setGeometry(cr.left(), page_top, cr.width() - px(2000), page_h);
  Frame_Decode->setGeometry(cr.left(), page_top, cr.width(), page_h);
  // Raising the frames keeps them above the tab strip that they overlap.
  for (QWidget* f : {static_cast<QWidget*>(Frame_std), static_cast<QWidget*>(Frame_Encode),
                     static_cast<QWidget*>(Frame_Decode)})
    f->raise();

  // Standards page: the selector and the frequencies on the left, the grid on the right.
  {
    const int gw = static_cast<int>(Frame_std->width() / 1.8);
    MSF_Chann->setGeometry(Frame_std->width() - gw - 10, 24, gw, page_h - 34);
    Label_std_name->setGeometry(12, 30, 110, 22);
    Combo_stxh->setGeometry(125, 28, 110, 24);
    for (int i = 0; i < 16; ++i) {
      // Two columns of eight: entry 9 lands at x = 152, y = 102.
      const int x = 12 + (i / 8) * 140, y = 70 + (i % 8) * 32;
      Label_code[i]->setGeometry(x, y, 22, 22);
      Label_freq[i]->setGeometry(x + 26, y, 90, 22);
    }
  }
  // Encode page: the grid on the left; the delays and the decode settings
  // beside it, as wide as their labels need: the page takes the room the
  // tab strip has right of it first, then the grid gives up what it can
  // spare beyond its columns.
  {
    const int cw = 80;
    const auto text_w = [](const QLabel* l) {
      return l->fontMetrics().horizontalAdvance(l->text()) + l->contentsMargins().left() +
             l->contentsMargins().right() + 2 * l->margin();
    };
    // Room needed beside the grid: the widest label plus the 80 pixel list and padding.
    int need = std::max(text_w(Label_Decode_Std), text_w(Label_Reset_Time)) + cw + 20;
    for (QLabel* l : Label_enc_ys) need = std::max(need, text_w(l) + cw + 6);
    int gw = static_cast<int>(Frame_Encode->width() / 1.76);
    // The frame widens to fit grid, gaps and settings but never past the tab strip's client width.
    // Example: frame 700, so gw 397; need 300 asks for 729, and a client width of 720 caps it at
    // 720.
    const int frame_w = std::min(cr.width(), std::max(Frame_Encode->width(), 10 + gw + 12 + need + 10));
    Frame_Encode->resize(frame_w, page_h);
    // Continuing: the grid shrinks to 720 - 32 - 300 = 388 unless its columns need more, in which
    // case the grid's own width wins.
    gw = std::max(std::min(gw, frame_w - 32 - need), MSF_Encode->Whole_Size().width());
    MSF_Encode->setGeometry(10, 24, gw, page_h - 34);
    const int x0 = 10 + gw + 12, avail = Frame_Encode->width() - x0 - 10;
    for (int k = 0; k < 4; ++k) {
      // Labels take what is left of each row and the lists sit flush against the right edge.
      Label_enc_ys[k]->setGeometry(x0, 28 + 30 * k, avail - cw - 6, 24);
      Combo_Enc_ys[k]->setGeometry(x0 + avail - cw, 28 + 30 * k, cw, 24);
    }
    Frame3->setGeometry(x0, 152, avail, 78);
    Label_Decode_Std->setGeometry(8, 22, avail - cw - 20, 22);
    Combo_Decode_Std->setGeometry(avail - cw - 8, 20, cw, 24);
    Label_Reset_Time->setGeometry(8, 50, avail - cw - 20, 22);
    Combo_Dec_Res_Time->setGeometry(avail - cw - 8, 48, cw, 24);
    int y = 238;
    // Both checkbox frames share one loop; the array pointer lets the three boxes of each split
    // the width evenly, stacked 80 pixels apart.
    for (auto [frame, label, boxes] : {std::tuple{Frame1, Label_Decode_HJ, &Check_Decode_HJ},
                                       std::tuple{Frame2, Label_Decode_Disp, &Check_Decode_Disp}}) {
      frame->setGeometry(x0, y, avail, 74);
      label->setGeometry(8, 18, avail - 16, 22);
      for (int i = 0; i < 3; ++i) (*boxes)[i]->setGeometry(8 + i * (avail - 16) / 3, 44, (avail - 16) / 3, 22);
      y += 80;
    }
  }
  // Decode page: the grid, the action boxes below it, the reply settings beside them.
  {
    // The decode grid is 4000 twips high; the action frame fills the page below it.
    MSF_Decode->setGeometry(10, 24, static_cast<int>(Frame_Decode->width() / 1.02) - 10, px(4000));
    const int top = 24 + px(4000) + 6;
    Frame_Dec_xx->setGeometry(10, top, 600, page_h - top - 6);
    const int col[4] = {80, 150, 220, 290};
    QLabel* heads[4] = {Label_Disp, Label_led, Label_ctrl, Label_Tishi};
    for (int k = 0; k < 4; ++k) heads[k]->setGeometry(col[k], 18, 68, 18);
    Label9->setGeometry(380, 18, 60, 18);
    for (int k = 0; k < 5; ++k) Label_zh[k]->setGeometry(450 + 28 * k, 18, 20, 18);
    for (int f = 0; f < 3; ++f) {
      const int yy = 38 + 22 * f;
      Label_F[f]->setGeometry(8, yy, 70, 20);
      Vb_Check* row[4] = {Check_Disp[f], Check_Led[f], Check_Kz[f], Check_Ts[f]};
      // Each action box sits 20 pixels right of its heading's column.
      for (int k = 0; k < 4; ++k) row[k]->setGeometry(col[k] + 20, yy, 22, 20);
      for (int k = 0; k < 5; ++k) Check_zh[k][f]->setGeometry(450 + 28 * k, yy, 22, 20);
    }
    const int rx = 630;
    Check_Dec_back->setGeometry(rx, top, 220, 22);
    Check_Dec_Bcl->setGeometry(rx, top + 26, 220, 22);
    Label8->setGeometry(rx, top + 52, 150, 22);
    Combo_Dec_Back_Time->setGeometry(rx + 150, top + 50, 80, 24);
  }

  // Below the tab strip: the transfer display, then the row of buttons.
  const int below = TabStrip1->geometry().bottom() + px(90);
  ProgressBar1->setGeometry(px(120), below, px(5800), px(300));
  Label_tr_count->setGeometry(px(120) + px(5800) + 12, below, sw - px(6200) - 24, px(300));
  const int by = below + px(300) + px(120);
  QPushButton* buttons[6] = {Command_read, Command_Write, Command_def, Command_save, Command_open, Command_close};
  // The twip call sets x and size with y 0; the next loop then moves every button down to the row
  // below the transfer bar, keeping the 1320 twip spacing.
  for (int k = 0; k < 6; ++k) Place_Control_Twips(buttons[k], 120 + k * 1320, 0, 1200, 495);
  for (auto* b : buttons) b->move(b->x(), by);
  Label_PassWord->setGeometry(px(120 + 6 * 1320 + 240), by + 4, px(900), px(300));
  Text_PassWord->setGeometry(px(120 + 6 * 1320 + 1200), by, px(1100), px(400));
}

void frm_5tone::Set_Texts() {
  setWindowTitle(Lang_Pick("5音信令编解码参数编辑", "5 Tone Encode/Decode "));
  TabStrip1->Tabs_Clear();
  TabStrip1->Tabs_Add(Lang_Pick("标准", "Standard"));
  TabStrip1->Tabs_Add(Lang_Pick("编解码", "Encode"));
  // Tab 1 is the Standards page, as TabStrip1_Click counts its tabs from 1.
  TabStrip1->Set_Selected(1);
  Frame_std->setTitle(Lang_Pick("5 TONE 标准频率", "5 TONE Standard Frequency"));
  Label_std_name->setText(Lang_Pick("标准名称", "Standard Name"));
  Frame_Encode->setTitle(Lang_Pick("5 TONE 编码", "5 Tone Encode"));
  Label_enc_ys[0]->setText(Lang_Pick("发送第1组码前的延迟时间（MS）", "Delay 1 (MS) "));
  Label_enc_ys[1]->setText(Lang_Pick("发送第2组码前的延迟时间（MS）", "Delay 2 (MS) "));
  Label_enc_ys[2]->setText(Lang_Pick("发送第3组码前的延迟时间（MS）", "Delay 3 (MS) "));
  Label_enc_ys[3]->setText(Lang_Pick("各组码第1个音的拓展时长（MS）", "First Digit Extend Length (MS)"));
  Frame_Decode->setTitle(Lang_Pick("5 TONE 解码", "5 Tone Decode"));
  Frame_Dec_xx->setTitle(Lang_Pick(" 1 信息码各组编码成功解码后执行操作  ", "Execute after Code 1 Decode Succeeded   "));
  Label_F[0]->setText(Lang_Pick("帧 1", "Frame 1"));
  Label_F[1]->setText(Lang_Pick("帧 2", "Frame 2"));
  Label_F[2]->setText(Lang_Pick("帧 3", "Frame 3"));
  Label_Disp->setText(Lang_Pick("屏幕显示", "DISP"));
  Label_led->setText(Lang_Pick("指示灯", "LED"));
  Label_ctrl->setText(Lang_Pick("控制输出", "CTRL"));
  Label_Tishi->setText(Lang_Pick("提示音", "ALERT"));
  Label_Reset_Time->setText(Lang_Pick("解码复位时间（MS）", "Decode Reset Time(ms)"));
  Command_read->setText(Lang_Pick("读 取", "Read"));
  Command_Write->setText(Lang_Pick("写  入", "Write"));
  Command_def->setText(Lang_Pick("默 认", "Default"));
  Command_save->setText(Lang_Pick("保  存", "Save"));
  Command_open->setText(Lang_Pick("打  开", "Open"));
  Command_close->setText(Lang_Pick("关  闭", "Close"));
  Label_Decode_HJ->setText(Lang_Pick("5 TONE 解码呼叫帧", "5 TONE Decode Call"));
  Label_Decode_Disp->setText(Lang_Pick("5 TONE 解码显示帧", "5 TONE Decode Disp"));
  Label_Decode_Std->setText(Lang_Pick("5 TONE 解码使用标准", "5 TONE Decode Standard "));
  for (int i = 0; i < 3; ++i) {
    // Both language variants are built and Lang_Flag picks one for each of the three frame
    // checkbox pairs.
    const QString zh = QString::fromUtf8("第 %1 帧").arg(i + 1);
    const QString en = QString("%1 frame").arg(i + 1);
    Check_Decode_HJ[i]->setText(Lang_Flag ? zh : en);
    Check_Decode_Disp[i]->setText(Lang_Flag ? zh : en);
  }
  // Column count here fixes the column numbers used by the handlers: standards grid 1 period, 2
  // and 3 tones; encode grid 1..3 frames, 4 standard.
  MSF_Chann->Set_Format_String(Lang_Pick("^ 5 TONE 标准|^发送时长(ms)|^ 群 呼 码 |^重 复 码 ",
                                         "^Standard|^Period(ms)|^ Group Tone|^ Repeat Tone "));
  MSF_Encode->Set_Format_String(Lang_Pick("^ 信息码 |^第 1 帧编码|^第 2 帧编码|^第 3 帧编码|^使用标准",
                                          "^ Code |^ Frame 1 |^ Frame 2 |^ Frame 3 |^ Standard "));
  // Decode grid columns: 1 standard, 2/4/6 frames, 3/5/7 functions, 8 reply; the handlers treat
  // odd columns as list cells and even ones as text cells.
  MSF_Decode->Set_Format_String(
      Lang_Pick("^信息码|^使用标准|^ 第1帧解码 |^ 功    能 |^ 第2帧解码 |^ 功    能 |^ 第3帧解码 |^ 功    能 |^ 回复码 ",
                "^Code|^Standard|^Frame1|^          Function       |^Frame2|^     Function    |^Frame3|^    "
                "Function   |^Transpond"));
}

void frm_5tone::Tone5_InitControls() {
  // Grid column 0 takes the first Tone5_Std_Count names, so the name list must hold at least that
  // many.
  const QStringList names = Tone5_Std_Names();
  Combo_stxh->Clear_Items();
  Combo_stxh->Add_Items(names);
  Combo_stxh->Set_List_Index(0);
  for (int r = 1; r <= Tone5_Std_Count; ++r) MSF_Chann->Set_Text_At(r, 0, names[r - 1]);
  Combo_Encode->Clear_Items();
  Combo_Encode->Add_Items(names);
  // The settings lists offer what their picks store (Tone5_Settings_Pick).
  for (int k = 0; k < 4; ++k) {
    Combo_Enc_ys[k]->Clear_Items();
    Combo_Enc_ys[k]->Add_Items(Tone5_Settings_Items(Tone5_Group_Delay + k));
  }
  Combo_Decode_Std->Clear_Items();
  Combo_Decode_Std->Add_Items(Tone5_Settings_Items(Tone5_Decode_Std));
  Combo_Dec_Res_Time->Clear_Items();
  Combo_Dec_Res_Time->Add_Items(Tone5_Settings_Items(Tone5_Reset_Time));
  // Column 0 of the encode grid numbers the entries from 1.
  for (int r = 1; r <= Tone5_Encode_Count; ++r) MSF_Encode->Set_Text_At(r, 0, QString::number(r));
  Combo_Dec_Back_Time->Clear_Items();
  Combo_Dec_Back_Time->Add_Items(Tone5_Reply_Delay_Items());
}

// ---- display --------------------------------------------------------------------------

namespace {
// Selects the item a stored byte names; a byte outside the list selects
// nothing and shows nothing (the byte stays as it is).
void Select_Stored(Vb_Combo* list, int16_t byte) {
  // A negative index means the byte names no item of this list.
  const int i = Tone5_List_Index(byte, list->List_Count());
  if (i >= 0) {
    list->Set_List_Index(i);
    return;
  }
  list->Show_Index_Quiet(-1);
  // Clearing the edit text keeps the previous pick from staying visible over a value that has no
  // item.
  if (QLineEdit* le = list->lineEdit()) le->clear();
}
}  // namespace

void frm_5tone::Tone5_Show() {
  // Columns 1..3 of each standards row come from the image.
  for (int n = 1; n <= Tone5_Std_Count; ++n)
    for (int c = 1; c <= 3; ++c) MSF_Chann->Set_Text_At(n, c, Tone5_Std_Cell(n, c));
  for (int n = 1; n <= Tone5_Encode_Count; ++n) Encode_Row_Show(n);
  const Image_Row set = Tone5_Settings();  // read before any box writes back
  for (int k = 0; k < 4; ++k) Select_Stored(Combo_Enc_ys[k], set[Tone5_Group_Delay + k]);
  Select_Stored(Combo_Decode_Std, set[Tone5_Decode_Std]);
  for (int i = 0; i < 3; ++i) {
    // Each frame checkbox takes its own bit of the stored byte.
    Check_Decode_HJ[i]->Set_Value((set[Tone5_Call_Frames] >> i) & 1);
    Check_Decode_Disp[i]->Set_Value((set[Tone5_Display_Frames] >> i) & 1);
  }
  Tone5_Frame_Bytes_Put_Back(set);
  Select_Stored(Combo_Dec_Res_Time, set[Tone5_Reset_Time]);
  // Any redraw, including the engine's callback, hides the transfer bar.
  ProgressBar1->hide();
}

void frm_5tone::Encode_Row_Show(int r) {
  for (int c = 1; c <= 4; ++c) MSF_Encode->Set_Text_At(r, c, Tone5_Encode_Cell(r, c));
}

void frm_5tone::Freq_Show() {
  // With no standard selected the index is -1 and all 16 labels are blanked; otherwise the trimmed
  // text of that standard's row of Freq_Text is shown.
  const int k = Combo_stxh->List_Index();
  for (int i = 0; i < 16; ++i)
    Label_freq[i]->setText(k >= 0 && k < Tone5_Std_Count ? Freq_Text[k][i].trimmed() : QString());
}

// ---- pages and buttons -------------------------------------------------------------------

void frm_5tone::TabStrip1_Click() {
  // Selection 1 is the Standards page and 2 the Encode page; any other value changes no page.
  if (TabStrip1->Selected() == 1) {
    Frame_Encode->hide();
    Frame_Decode->hide();
    Frame_std->show();
  } else if (TabStrip1->Selected() == 2) {
    Frame_std->hide();
    Frame_Decode->hide();
    Frame_Encode->show();
  }
  // Any open encode editor is closed on every tab click.
  Combo_Encode->hide();
  Text_Encode->hide();
}

void frm_5tone::Default_Area() {
  // The image is reset first, then every control is redrawn from it.
  Tone5_Default();
  Tone5_Show();
}

// Writes Undo_Text back into the list; the Change handlers use it so typed text never stays.
void frm_5tone::Put_Back(Vb_Combo* list, bool take_focus, bool only_when_shown) {
  if (only_when_shown && list->isHidden()) return;
  if (take_focus) list->setFocus();
  list->Set_Text(Undo_Text);
}

void frm_5tone::Float_Over(QWidget* editor, Vb_Grid* grid, bool with_height) {
  // The editor floats over the grid's current cell, not the one under the mouse; text boxes also
  // take the cell's height.
  grid->Float_Editor(editor, grid->Row(), grid->Col(), with_height);
  editor->show();
  editor->raise();
}

// ---- standards grid -------------------------------------------------------------------------

void frm_5tone::MSF_Chann_Click() {
  // A data-row click selects standard Row() - 1 in the selector, so row 1 picks the first
  // standard.
  if (MSF_Chann->Mouse_Row() > 0) {
    Combo_stxh->Set_List_Index(MSF_Chann->Row() - 1);
    Combo_stxh->update();
  }
  if (MSF_Chann->Mouse_Col() == 0)
    Combo_edit->hide();
  else
    Std_EditCell();
}

void frm_5tone::Std_EditCell() {
  // Uses the clicked cell, makes it current and records its text as the undo text; the header row
  // and column 0 open no editor.
  const int r = MSF_Chann->Mouse_Row(), c = MSF_Chann->Mouse_Col();
  if (r == 0) return;
  MSF_Chann->Set_Row(r);
  MSF_Chann->Set_Col(c);
  Undo_Text = MSF_Chann->Text();
  if (c < 1) return;
  Float_Over(Combo_edit, MSF_Chann, false);
  Combo_edit->Set_Text(MSF_Chann->Text());
  Combo_edit->setFocus();
  Combo_edit->Clear_Items();
  // Column 1 offers the period items; columns 2 and 3 offer the tone digits.
  Combo_edit->Add_Items(c == 1 ? Tone5_Period_Items() : Tone5_Digit_Items());
  // Set again after refilling the list so the box ends up showing the cell's text.
  Combo_edit->Set_Text(MSF_Chann->Text());
}

void frm_5tone::Combo_edit_Click() {
  const int r = MSF_Chann->Row(), c = MSF_Chann->Col();
  // A pick that Tone5_Std_Pick does not store leaves the cell as it was.
  if (!Tone5_Std_Pick(r, c, Combo_edit->List_Index())) return;
  // The cell shows the pick at once, as the encode grid's standard cell does.
  MSF_Chann->Set_Text(Tone5_Std_Cell(r, c));
}

void frm_5tone::MSF_Chann_LeaveCell() {
  // Each pick was stored as it was made: the cell shows what is stored.
  const int r = MSF_Chann->Row(), c = MSF_Chann->Col();
  if (!Combo_edit->isHidden() && r >= 1 && r <= Tone5_Std_Count) MSF_Chann->Set_Text(Tone5_Std_Cell(r, c));
  Combo_edit->hide();
}

// ---- encode table --------------------------------------------------------------------------------

void frm_5tone::MSF_Encode_Click() {
  if (MSF_Encode->Mouse_Col() == 0) {
    // The number column opens no editor: none is placed over the current
    // cell only to be hidden again, taking the focus away from the grid.
    Combo_Encode->hide();
    Text_Encode->hide();
    return;
  }
  Encode_EditCell();
}

void frm_5tone::Encode_EditCell() {
  // Works on the current cell, which the grid has already moved to the click; rows outside the
  // encode entries open nothing.
  const int r = MSF_Encode->Row(), c = MSF_Encode->Col();
  if (r < 1 || r > Tone5_Encode_Count) return;
  // Frames 2 and 3 and the standard need frame 1.
  if (c > 1 && MSF_Encode->Text_At(r, 1).isEmpty()) return;
  if (c == 4) {
    Float_Over(Combo_Encode, MSF_Encode, false);
    Combo_Encode->setFocus();
    // The list shows the entry's stored standard byte, or nothing when no item matches it.
    Select_Stored(Combo_Encode, Tone5_Entry_Standard(r));
  } else if (c >= 1 && c <= 3) {
    Float_Over(Text_Encode, MSF_Encode, true);
    Text_Encode->setFocus();
    Text_Encode->Set_Text(MSF_Encode->Text());
    Text_Encode->selectAll();  // typing replaces what the cell showed
    // Cleared on each opening, so only an edit made in this opening can clear the entry on leave.
    Frame_Edited = false;
  }
}

void frm_5tone::Text_Encode_Change() {
  const int r = MSF_Encode->Row(), c = MSF_Encode->Col();
  // Only the box open over its cell writes: emptying the hidden box when a
  // row is cleared must not erase the frame it was last opened on.
  if (c < 1 || c > 3 || Text_Encode->isHidden()) return;
  // Frames are numbered 0..2 in the image against grid columns 1..3, and each keystroke writes
  // straight into the image.
  Tone5_Frame_Write(r, c - 1, Text_Encode->Text());
  Frame_Edited = true;
}

// Leaving the box redraws every control from the image.
void frm_5tone::Text_Encode_LostFocus() { Tone5_Show(); }

void frm_5tone::MSF_Encode_LeaveCell() {
  const int r = MSF_Encode->Row(), c = MSF_Encode->Col();
  if (r < 1 || r > Tone5_Encode_Count) return;
  if (c >= 1 && c <= 3 && !Text_Encode->isHidden()) {
    const QString t = Text_Encode->Text().trimmed();
    // An empty frame passes, and so does one of exactly Tone5_Frame_Len characters after trimming;
    // any other length is refused.
    if (!t.isEmpty() && t.size() != Tone5_Frame_Len) {
      // The move is refused: the box stays over its cell, which stays
      // current, so what is typed next still goes into that frame.
      MSF_Encode->Refuse_Leave();
      Msg_Box(kFrameDigits.Get(), Msg_Icon::Exclamation, kDigitsTitle.Get());
      // The window may have been closed while the message was up; nothing more is touched then.
      if (Unloaded()) return;
      Text_Encode->setFocus();
      return;
    }
  }
  Combo_Encode->hide();
  Text_Encode->hide();
  // Frame 1 emptied by the user's own edit: the whole entry goes. An entry
  // merely drawn without frame 1 keeps what the image holds.
  const bool emptied = c == 1 && Frame_Edited && Tone5_Frame_Text(r, 0).trimmed().isEmpty();
  Frame_Edited = false;
  if (emptied) Tone5_Entry_Clear(r);
  // Every edit went into the image as it was made: the row shows it.
  Encode_Row_Show(r);
  // The box is already hidden here, so emptying it writes nothing into the image.
  Text_Encode->Set_Text(QString());
}

void frm_5tone::MSF_Encode_DblClick() {
  const int r = MSF_Encode->Mouse_Row();
  // Only a double click on the number column of an entry row clears it.
  if (MSF_Encode->Mouse_Col() != 0 || r < 1 || r > Tone5_Encode_Count) return;
  // A cleared entry is cleared in the image too, so a Write does not send
  // it, and the row shows the empty entry.
  Tone5_Entry_Clear(r);
  Encode_Row_Show(r);
}

void frm_5tone::Combo_Encode_Click() {
  const int r = MSF_Encode->Row();
  // A pick the image does not store leaves the cell alone.
  if (!Tone5_Entry_Standard_Pick(r, Combo_Encode->List_Index())) return;
  // The cell under the list shows the pick at once.
  if (MSF_Encode->Col() == 4) MSF_Encode->Set_Text(Tone5_Encode_Cell(r, 4));
}

// ---- decode page ------------------------------------------------------------------------------------

void frm_5tone::MSF_Decode_Click() {
  // The editor placement runs first; a click in column 0 then closes any editor it left open.
  Decode_EditCell();
  if (Unloaded()) return;
  if (MSF_Decode->Mouse_Col() == 0) {
    Combo_Decode->hide();
    Text_Decode->hide();
  }
}

void frm_5tone::Decode_EditCell() {
  // Takes the clicked cell; a header click still moves the column but opens nothing.
  const int r = MSF_Decode->Mouse_Row(), c = MSF_Decode->Mouse_Col();
  if (r >= 1) MSF_Decode->Set_Row(r);
  MSF_Decode->Set_Col(c);
  if (r < 1) return;
  Frame_Dec_xx->setTitle(Lang_Flag ? QString::number(r) + QString::fromUtf8(" 信息码各组编码成功解码后执行操作")
                                   : "Execute after Code " + QString::number(r) + " Decode Succeeded ");
  // Entry numbers are zero-based: row 3 makes entry 2 current, and the action boxes below show its
  // flags.
  Action_Entry = r - 1;
  // Column 1 can always be edited; any other column needs a standard in column 1 first.
  const bool placed = !(c > 1 && MSF_Decode->Text_At(r, 1).isEmpty());
  if (placed && (c == 1 || c == 3 || c == 5 || c == 7)) {
    Float_Over(Combo_Decode, MSF_Decode, false);
    Combo_Decode->setFocus();
    Combo_Decode->Clear_Items();
    if (c == 1) {
      Combo_Decode->Add_Items(Tone5_Std_Names());
    } else {
      for (const QString& f : Func_List) Combo_Decode->Add_Item(f);
    }
    // Undo_Text takes the cell's text, so typing into the list puts that text back.
    Combo_Decode->Set_List_Index(0);
    Undo_Text = MSF_Decode->Text();
    Combo_Decode->Set_Text(MSF_Decode->Text());
    MSF_Decode->Float_Editor(Combo_Decode, MSF_Decode->Row(), MSF_Decode->Col(), false);
  } else if (placed && (c == 2 || c == 4 || c == 6 || c == 8)) {
    Float_Over(Text_Decode, MSF_Decode, true);
    Text_Decode->setFocus();
    Text_Decode->Set_Text(MSF_Decode->Text());
    if (Unloaded()) return;
  }
  // Shown even when no editor opens, so clicking any cell of a row shows that row's actions.
  Action_Show(Action_Entry);
}

void frm_5tone::MSF_Decode_LeaveCell() {
  const int r = MSF_Decode->Row(), c = MSF_Decode->Col();
  if (r < 1) return;
  if (c == 1 || c == 3 || c == 5 || c == 7) {
    if (!Combo_Decode->isHidden()) MSF_Decode->Set_Text(Combo_Decode->Text());
    // A function cell whose frame cell to its left is empty is blanked: leaving column 5 with
    // column 4 empty clears column 5.
    if (c > 1 && MSF_Decode->Text_At(r, c - 1).isEmpty()) MSF_Decode->Set_Text_At(r, c, QString());
  }
  if ((c == 2 || c == 4 || c == 6 || c == 8) && !Text_Decode->isHidden()) {
    const QString t = Text_Decode->Text().trimmed();
    // Five characters after trimming store the box text in the cell; an empty box stores nothing
    // and the cell keeps its text.
    if (t.size() == 5) {
      MSF_Decode->Set_Text(Text_Decode->Text());
    } else if (!t.isEmpty()) {
      Msg_Box(kFrameDigits.Get(), Msg_Icon::Exclamation, kDigitsTitle.Get());
      if (Unloaded()) return;
      Text_Decode->setFocus();
      return;
    }
    Text_Decode->hide();
  }
  // A row without a standard is cleared whole.
  if (MSF_Decode->Text_At(r, 1).trimmed().isEmpty()) Decode_ClearRow(r);
  Combo_Decode->hide();
  Text_Decode->hide();
  Text_Decode->Set_Text(QString());
}

void frm_5tone::Decode_ClearRow(int r) {
  for (int c = 1; c <= 8; ++c) MSF_Decode->Set_Text_At(r, c, QString());
  // Both editors are emptied too, so their old text does not follow to the next cell.
  Text_Decode->Set_Text(QString());
  Combo_Decode->Set_Text(QString());
}

void frm_5tone::MSF_Decode_DblClick() {
  const int r = MSF_Decode->Mouse_Row();
  // Only column 0 of rows 1..15 clears a decode row, all eight cells together with all eight flag
  // slots of its entry.
  if (MSF_Decode->Mouse_Col() != 0 || r < 1 || r > 15) return;
  for (int c = 1; c <= 8; ++c) MSF_Decode->Set_Text_At(r, c, QString());
  for (int k = 0; k < 8; ++k) Action_Flags[r - 1][k] = 0;
  Action_Entry = r - 1;
  Action_Show(Action_Entry);
}

void frm_5tone::Text_Decode_Change() {
  const QString t = Text_Decode->Text();
  // Six or more characters give one warning and skip the character check; the text is never
  // changed here.
  if (t.size() >= 6) {
    Msg_Box(kDecodeDigits.Get(), Msg_Icon::Exclamation, kDigitsTitle.Get());
    return;
  }
  // Each bad character gives its own message, so "1g2h" raises two in a row.
  for (QChar ch : t) {
    if (Hex_Upper(ch)) continue;
    Msg_Box(kHexOnly.Get(), Msg_Icon::Exclamation, kDigitsTitle.Get());
    if (Unloaded()) return;
  }
}

void frm_5tone::Check_Dec_back_Click() {
  const bool on = Check_Dec_back->Value() != 0;
  Check_Dec_Bcl->setEnabled(on);
  Combo_Dec_Back_Time->setEnabled(on);
  Label8->setEnabled(on);
}

void frm_5tone::Action_Save(int e) {
  // Action_Busy is set while Action_Show fills the boxes, so any click raised then saves nothing;
  // entries outside 0..16 are ignored.
  if (Action_Busy || e < 0 || e > 16) return;
  for (int f = 0; f < 3; ++f) {
    // Even slot 2f holds DISP 1, LED 2, CTRL 4 and ALERT 8: DISP with CTRL gives 5. Odd slot 2f +
    // 1 holds group bits, boxes 1 and 3 giving 1 + 4 = 5.
    Action_Flags[e][2 * f] = static_cast<int16_t>(Check_Disp[f]->Value() * 1 + Check_Led[f]->Value() * 2 +
                                                  Check_Kz[f]->Value() * 4 + Check_Ts[f]->Value() * 8);
    int zh = 0;
    for (int k = 0; k < 5; ++k) zh += Check_zh[k][f]->Value() << k;
    Action_Flags[e][2 * f + 1] = static_cast<int16_t>(zh);
  }
}

void frm_5tone::Action_Show(int e) {
  if (e < 0 || e > 16) return;
  Action_Busy = true;
  for (int f = 0; f < 3; ++f) {
    // Reads back the two slots of each frame in the layout Action_Save writes.
    const int a = Action_Flags[e][2 * f], z = Action_Flags[e][2 * f + 1];
    Check_Disp[f]->Set_Value(a & 1);
    Check_Led[f]->Set_Value(a & 2);
    Check_Kz[f]->Set_Value(a & 4);
    Check_Ts[f]->Set_Value(a & 8);
    for (int k = 0; k < 5; ++k) Check_zh[k][f]->Set_Value((z >> k) & 1);
  }
  Action_Busy = false;
}

// ---- signalling file ------------------------------------------------------------------------------------

void frm_5tone::File_Message(const QString& zh, const QString& en) {
  // Every file message uses the same exclamation icon and title, in the current language.
  Msg_Box(Lang_Flag ? zh : en, Msg_Icon::Exclamation, link_text::Title_Upper.Get());
}

void frm_5tone::Tone5_FileLoad() {
  Tone5_File_Table file{};
  QString why, note;
  const bool read = Sig_File_Read(File_Path, true, &file, &why, &note);
  Tell_File_Note(note);
  // On a failed read the image and Sig_Buffer are left as they were.
  if (!read) {
    File_Message(QString::fromUtf8("信令参数文件调入失败（") + why + QString::fromUtf8("），参数未改变 ！"),
                 "Could not fold the Signal parameters from file (" + why + "); nothing was changed.");
    return;
  }
  // The whole table is kept, so a later save to a path with no file starts from it.
  Sig_Buffer = file;
  Tone5_File_Apply(file);
  Tone5_Show();
  File_Message(QString::fromUtf8("信令参数从文件调入成功 ！"), "Succeed fold the Signal parameters from file.");
  // The window may have closed while the message was up; the transfer view is then left alone.
  if (Unloaded()) return;
  Clear_Transfer_View();
}

void frm_5tone::Tone5_FileSave() {
  // A save to a path with no file starts from the last loaded or saved table.
  Tone5_File_Table kept = Sig_Buffer;
  QString why, note;
  // Lines 144..255 of a file being replaced survive the save; a file whose
  // lines cannot be read is left alone rather than lose them.
  const bool read = !QFileInfo::exists(File_Path) || Sig_File_Read(File_Path, false, &kept, &why, &note);
  Tell_File_Note(note);
  if (!read) {
    File_Message(QString::fromUtf8("信令参数未保存（") + why + QString::fromUtf8("），原文件未改变 ！"),
                 "Signal parameters not stored (" + why + "); the file was left as it was.");
    return;
  }
  // The decode page goes into the file from the grid and boxes as they stand, since it is not held
  // in the image.
  const Tone5_File_Table built = Tone5_File_Build(kept, Decode_Page());
  const bool written = Sig_File_Write(File_Path, built, &why, &note);
  Tell_File_Note(note);
  if (!written) {
    File_Message(QString::fromUtf8("信令参数保存失败（") + why + QString::fromUtf8("） ！"),
                 "Storing Signal parameters failed (" + why + ").");
    return;
  }
  // The buffer only changes after a successful write.
  Sig_Buffer = built;
  File_Message(QString::fromUtf8("信令参数保存完毕 ！"), "Complete storing Signal parameters.");
}

// Copies decode rows 1..15, all nine columns, the six action slots of each of the 15 entries, the
// two list indices and the two reply checkbox states.
Tone5_Decode_Page frm_5tone::Decode_Page() const {
  Tone5_Decode_Page p;
  for (int r = 1; r <= 15; ++r)
    for (int c = 0; c < 9; ++c) p.cells[r][c] = MSF_Decode->Text_At(r, c);
  for (int e = 0; e < 15; ++e)
    for (int k = 0; k < 6; ++k) p.actions[e][k] = Action_Flags[e][k];
  p.reset_index = Combo_Dec_Res_Time->List_Index();
  p.reply = Check_Dec_back->Value() != 0;
  p.reply_when_idle = Check_Dec_Bcl->Value() != 0;
  p.reply_delay_index = Combo_Dec_Back_Time->List_Index();
  return p;
}
