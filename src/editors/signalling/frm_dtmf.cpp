/*
 * Builds the DTMF encode/decode editor window and keeps its controls in step with the stored DTMF
 * area. The constructor creates every control and wires it so that each edit writes straight into
 * the area: code boxes through Dtmf_Code_Box_Put, lists through Dtmf_List_Pick, and check boxes
 * through Dtmf_Bit_Put or Dtmf_Setting_Put. Dtmf_Show reads the whole area back into the controls.
 * Focus loss, activation, defaults and the link engine's callback all call it, so the window holds
 * no copy of its own. Form_Load must size and lay out the window before Captions measures the
 * rights header, and must fill the lists before the first Dtmf_Show.
 */
#include "frm_dtmf.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "data/shared_state.h"
#include "editors/editor_window.h"
#include "editors/signalling/digit_codes.h"
#include "editors/signalling/dtmf_area.h"
#include "editors/signalling/dtmf_fields.h"
#include "files/file_dialogs.h"
#include "link/dtmf_link.h"
#include "link/link_texts.h"
#include "platform/main_frame.h"
#include "platform/msg_box.h"
#include "platform/twips.h"

namespace {
// Rights bits, left to right: inspection, monitor, stun, kill, revive.
constexpr int Rights_Count = 5;

// The Close button refuses with the busy message, the close box with the
// close warning; the option-file dialogs close with the window.
const Editor_Rules kRules{.close_refused = link_text::Busy,
                          .close_box_refused = editor_text::Close_Busy,
                          .default_clears_transfer = false,
                          .files = Files_Of<Form_open_chann, Form_save_chann, Form_open_menu, Form_save_menu>()};

}  // namespace

frm_dtmf::frm_dtmf() : Editor_Window(kRules) {
  // The engine is made first with Dtmf_Show as its refresh callback, but it is attached only at
  // the end, after every control below exists.
  auto* engine = new Link_Engine(Dtmf_Link_Profile([this] { Dtmf_Show(); }), this);

  Frame_Encode = new QGroupBox(this);
  Label_encode_xh = new QLabel(Frame_Encode);
  Label_tx_encode = new QLabel(Frame_Encode);
  for (int i = 0; i < 15; ++i) {
    Label_xh[i] = new QLabel(Frame_Encode);
    Label_xh[i]->setAlignment(Qt::AlignCenter);
    Text_tx_Encode[i] = new Vb_Text(Frame_Encode);
  }
  Label_dtmf_ontime = new QLabel(Frame_Encode);
  Combo_Enc_ys1 = new Vb_Combo(Frame_Encode);
  Label_dtmf_offtime = new QLabel(Frame_Encode);
  Combo_Enc_ys2 = new Vb_Combo(Frame_Encode);
  Frame_State = new QGroupBox(Frame_Encode);
  Check_RX = new Vb_Check(Frame_State);
  Check_Tx = new Vb_Check(Frame_State);

  Frame_Decode = new QGroupBox(this);
  Frame_jm = new QGroupBox(Frame_Decode);
  // Pointers to the member pointers let one loop create each label and box straight into its named
  // member.
  QLabel** code_labels[6] = {&Label_xc, &Label_jt, &Label_bj, &Label_yy, &Label_yb, &Label_kj};
  Vb_Text** code_texts[6] = {&Text_XC, &Text_JT, &Text_BJ, &Text_YY, &Text_YB, &Text_KJ};
  for (int k = 0; k < 6; ++k) {
    *code_labels[k] = new QLabel(Frame_jm);
    *code_texts[k] = new Vb_Text(Frame_jm);
  }
  Label_Group_code = new QLabel(Frame_Decode);
  Combo_Dec_qh = new Vb_Combo(Frame_Decode, true);
  Label_Dec_Space_Code = new QLabel(Frame_Decode);
  Combo_Dec_Space_Code = new Vb_Combo(Frame_Decode, true);
  Label_Rece_End_ProcDelay = new QLabel(Frame_Decode);
  Combo_Dec_Proc_Ys = new Vb_Combo(Frame_Decode);
  Label_Reset_Time = new QLabel(Frame_Decode);
  Combo_Dec_Res_Time = new Vb_Combo(Frame_Decode);

  Frame_Ctrl = new QGroupBox(Frame_Decode);
  Check_Ctrl_En = new Vb_Check(Frame_Ctrl);
  Label_xcjtyyybkj_2 = new QLabel(Frame_Ctrl);
  Label_xcjtyyybkj_1 = new QLabel(Frame_Ctrl);
  Label_PID = new QLabel(Frame_Ctrl);
  Text_MID = new Vb_Text(Frame_Ctrl);
  Label_SID = new QLabel(Frame_Ctrl);
  Text_SID = new Vb_Text(Frame_Ctrl);
  for (int k = 0; k < Rights_Count; ++k) {
    Check_M[k] = new Vb_Check(Frame_Ctrl);
    Check_S[k] = new Vb_Check(Frame_Ctrl);
  }

  Command_read = new QPushButton(this);
  Command_Write = new QPushButton(this);
  Command_def = new QPushButton(this);
  Command_open = new QPushButton(this);
  Command_save = new QPushButton(this);
  Command_close = new QPushButton(this);
  Build_Password_Box();
  Label_tr_count = new QLabel(this);
  ProgressBar1 = New_Transfer_Bar(this);

  // Code boxes: each keeps its row equal to its text.
  for (int i = 0; i < 15; ++i) Code_Box[i] = Text_tx_Encode[i];
  for (int k = 0; k < 6; ++k) Code_Box[15 + k] = *code_texts[k];
  Code_Box[21] = Text_MID;
  Code_Box[22] = Text_SID;
  for (int k = 0; k < Dtmf_Code_Box_Count; ++k) {
    Vb_Text* box = Code_Box[k];
    box->setObjectName(Dtmf_Code_Boxes[k].name);
    box->Set_Key_Filter(Dtmf_Code_Filter());
    // Change stores the text on every keystroke, while LostFocus redraws the page from the area,
    // so the box then shows the stored form of what was typed.
    box->KeyPress = [box](int& key) { Dtmf_Code_KeyPress(key, box->Text()); };
    box->Change = [box, k] { Dtmf_Code_Box_Put(k, box->Text()); };
    box->LostFocus = [this, k] { Code_Box_LostFocus(k); };
  }

  // Lists: a pick stores its index (or its digit code); typed keys are refused.
  Vb_Combo* lists[Dtmf_List_Count] = {Combo_Enc_ys1,     Combo_Enc_ys2,    Combo_Dec_qh,
                                      Combo_Dec_Space_Code, Combo_Dec_Proc_Ys, Combo_Dec_Res_Time};
  for (int id = 0; id < Dtmf_List_Count; ++id) {
    Vb_Combo* l = lists[id];
    l->setObjectName(Dtmf_Lists[id].name);
    l->Set_Typing_Rule(Typing_Rule::Refused);
    // Setting the key to 0 swallows typed input, so a list can change only by picking an item.
    l->KeyPress = [](int& key) { key = 0; };
    l->Click = [l, id] { Dtmf_List_Pick(id, l->List_Index(), l->Text()); };
  }

  Check_Ctrl_En->Click = [this] { Check_Ctrl_En_Click(); };
  for (int k = 0; k < Rights_Count; ++k) {
    Vb_Check* m = Check_M[k];
    Vb_Check* s = Check_S[k];
    // Bit k of the rights byte follows the order in Rights_Count's comment; for example, k = 3
    // (kill) toggles mask 8 and leaves the other bits alone.
    m->Click = [m, k] { Dtmf_Bit_Put({Dtmf_Master_Rights, 1 << k}, m->Value() != 0); };
    s->Click = [s, k] { Dtmf_Bit_Put({Dtmf_Vice_Rights, 1 << k}, s->Value() != 0); };
  }
  // Radio state bit 1 is receive disable and bit 2 is transmit disable; Dtmf_Show reads the same
  // two bits back.
  Check_RX->Click = [this] { Dtmf_Bit_Put({Dtmf_Radio_State, 1}, Check_RX->Value() != 0); };
  Check_Tx->Click = [this] { Dtmf_Bit_Put({Dtmf_Radio_State, 2}, Check_Tx->Value() != 0); };

  Attach_Engine(engine);
}

void frm_dtmf::Lay_Out() {
  // Controls in pixels; the window itself follows the main window's size.
  Frame_Encode->setGeometry(8, 4, 372, 404);
  Label_encode_xh->setGeometry(8, 16, 60, 18);
  Label_tx_encode->setGeometry(72, 16, 150, 18);
  for (int i = 0; i < 15; ++i) {
    // Rows stand 24 px apart, so the last encode row (i = 14) sits at y = 372 and ends at 394,
    // inside the 404-high frame.
    Label_xh[i]->setGeometry(8, 36 + 24 * i, 56, 22);
    Text_tx_Encode[i]->setGeometry(66, 36 + 24 * i, 150, 22);
  }
  Label_dtmf_ontime->setGeometry(224, 36, 144, 18);
  Combo_Enc_ys1->setGeometry(224, 56, 100, 24);
  Label_dtmf_offtime->setGeometry(224, 92, 144, 18);
  Combo_Enc_ys2->setGeometry(224, 112, 100, 24);
  Frame_State->setGeometry(224, 158, 140, 84);
  Check_RX->setGeometry(10, 24, 124, 22);
  Check_Tx->setGeometry(10, 52, 124, 22);

  Frame_Decode->setGeometry(386, 4, 512, 404);
  Frame_jm->setGeometry(8, 18, 236, 180);
  QLabel* code_labels[6] = {Label_xc, Label_jt, Label_bj, Label_yy, Label_yb, Label_kj};
  Vb_Text* code_texts[6] = {Text_XC, Text_JT, Text_BJ, Text_YY, Text_YB, Text_KJ};
  for (int k = 0; k < 6; ++k) {
    code_labels[k]->setGeometry(8, 10 + 28 * k, 80, 22);
    // Rows 28 px apart: the sixth code (k = 5) sits at y = 150 and ends at 172, inside Frame_jm's
    // height of 180.
    code_texts[k]->setGeometry(90, 10 + 28 * k, 138, 22);
  }
  Label_Group_code->setGeometry(254, 18, 250, 18);
  Combo_Dec_qh->setGeometry(254, 38, 110, 24);
  Label_Dec_Space_Code->setGeometry(254, 64, 250, 18);
  Combo_Dec_Space_Code->setGeometry(254, 84, 110, 24);
  Label_Rece_End_ProcDelay->setGeometry(254, 110, 250, 18);
  Combo_Dec_Proc_Ys->setGeometry(254, 130, 110, 24);
  Label_Reset_Time->setGeometry(254, 156, 250, 18);
  Combo_Dec_Res_Time->setGeometry(254, 176, 110, 24);

  Frame_Ctrl->setGeometry(8, 206, 496, 190);
  Check_Ctrl_En->setGeometry(10, 22, 480, 22);
  Label_PID->setGeometry(4, 100, 112, 22);
  Text_MID->setGeometry(118, 100, 104, 22);
  Label_SID->setGeometry(4, 138, 112, 22);
  Text_SID->setGeometry(118, 138, 104, 22);

  ProgressBar1->setGeometry(8, 414, 300, 18);
  Label_tr_count->setGeometry(316, 414, 580, 18);
  QPushButton* buttons[6] = {Command_read, Command_Write, Command_def,
                             Command_save, Command_open, Command_close};
  // Buttons stand 120 px apart from x = 188, so Close (k = 5) starts at 788; this array order sets
  // the on-screen order, with save before open.
  for (int k = 0; k < 6; ++k) buttons[k]->setGeometry(188 + 120 * k, 438, 96, 28);
  Label_PassWord->setGeometry(8, 442, 80, 20);
  Text_PassWord->setGeometry(90, 442, 80, 22);
}

// The two header lines place the five right names over their columns with
// blanks; each check-box column stands under the middle of its name, the
// lines themselves flush with the frame's right edge.
void frm_dtmf::Place_Rights_Columns() {
  // This runs after Lay_Out and after both header texts are set, because it measures Frame_Ctrl's
  // width and the texts' pixel widths.
  const QFontMetrics fm = Label_xcjtyyybkj_1->fontMetrics();
  const QString upper = Label_xcjtyyybkj_2->text(), lower = Label_xcjtyyybkj_1->text();
  const int text_w = std::max(fm.horizontalAdvance(upper), fm.horizontalAdvance(lower));
  // The wider of the two lines fixes the left edge, 12 px in from the frame's right side; with a
  // 496-wide frame and text_w = 300, left = 184.
  const int left = Frame_Ctrl->width() - 12 - text_w;
  Label_xcjtyyybkj_2->setGeometry(left, 50, text_w + 4, 18);
  Label_xcjtyyybkj_1->setGeometry(left, 68, text_w + 4, 18);
  // The names in column order, and the line each stands on.
  struct Name { const char* zh; const char* en; bool en_upper; };
  constexpr Name names[Rights_Count] = {{"巡查", "Inspection", true}, {"监听", "Monitor", false},
                                        {"遥晕", "Stun", true},        {"遥毙", "Kill", false},
                                        {"开机", "Revive", true}};
  for (int k = 0; k < Rights_Count; ++k) {
    const QString word = Lang_Pick(names[k].zh, names[k].en);
    // When Lang_Flag is set, every name is looked for on the lower line; otherwise en_upper picks
    // the line that holds the name.
    const QString& line = Lang_Flag ? lower : (names[k].en_upper ? upper : lower);
    const int at = static_cast<int>(line.indexOf(word));
    // A name not found on its line falls back to fixed 40 px steps from left, e.g. k = 2 gives
    // centre 264 and box x 256 when left = 184; a found name is centred on its measured span.
    const int centre = at < 0 ? left + 40 * k
                              : left + fm.horizontalAdvance(line.left(at)) + fm.horizontalAdvance(word) / 2;
    Check_M[k]->setGeometry(centre - 8, 100, 22, 22);
    Check_S[k]->setGeometry(centre - 8, 138, 22, 22);
  }
}

void frm_dtmf::Captions() {
  setWindowTitle(Lang_Pick("DTMF 编解码参数编辑", "DTMF Encode/Decode "));
  Frame_Encode->setTitle(Lang_Pick("DTMF 编码", "DTMF Encode"));
  Label_encode_xh->setText(Lang_Pick("编码码组", "Number"));
  Label_tx_encode->setText(Lang_Pick("发送编码", " Code "));
  Label_dtmf_ontime->setText(Lang_Pick("发码持续时间（MS）", "DTMF Speed (On Time)"));
  Label_dtmf_offtime->setText(Lang_Pick("发码间断时间（MS）", "DTMF Speed (Off Time)"));
  Label_Group_code->setText(Lang_Pick("群呼码", "Group Code"));
  Command_read->setText(Lang_Pick("读 取", "Read"));
  Command_Write->setText(Lang_Pick("写  入", "Write"));
  Command_def->setText(Lang_Pick("默 认", "Default"));
  Command_save->setText(Lang_Pick("保  存", "Save"));
  Command_open->setText(Lang_Pick("打  开", "Open"));
  Command_close->setText(Lang_Pick("关  闭", "Close"));
  Frame_State->setTitle(Lang_Pick("本机状态", "State"));
  Check_RX->setText(Lang_Pick("接收禁止", "RX Disable"));
  Check_Tx->setText(Lang_Pick("发射禁止", "TX Disable"));
  Frame_Decode->setTitle(Lang_Pick("DTMF 解码", "DTMF Decode"));
  Label_xc->setText(Lang_Pick("巡 查 码", "Inspection"));
  Label_jt->setText(Lang_Pick("监 听 码", "Monitor"));
  Label_bj->setText(Lang_Pick("报 警 码", "Alarm"));
  Label_yy->setText(Lang_Pick("遥 晕 码", "Stun"));
  Label_yb->setText(Lang_Pick("遥 毙 码", "Kill"));
  Label_kj->setText(Lang_Pick("开 机 码", "Revive"));
  Frame_Ctrl->setTitle(Lang_Pick("控制ID码及控制权限", "Control ID code and control right"));
  Label_xcjtyyybkj_2->setText(
      Lang_Pick("", "      Inspection             Stun                 Revive "));
  Label_xcjtyyybkj_1->setText(Lang_Pick("巡查      监听     遥晕     遥毙      开机 ",
                                        "              Monitor                Kill"));
  Check_Ctrl_En->setText(
      Lang_Pick("接受主副ID控制", "Function Control by master and vice ID code"));
  Label_PID->setText(Lang_Pick("主控ID码", "Master Control ID"));
  Label_SID->setText(Lang_Pick("副控ID码", "Vice Control ID"));
  Label_Dec_Space_Code->setText(Lang_Pick("码组间隔码", "Space Code"));
  Label_Reset_Time->setText(Lang_Pick("复位时间(ms)", "Reset Time(ms)"));
  Label_Rece_End_ProcDelay->setText(
      Lang_Pick("收码结束延迟处理时间(ms)", "Delay processing time (ms)"));
  Label_PID->setAlignment(Qt::AlignCenter);
  Label_SID->setAlignment(Qt::AlignCenter);
  Place_Rights_Columns();
}

void frm_dtmf::Form_Load() {
  const QSizeF main = Main_Frame_Twips(), client = Main_Client_Twips();
  // The window takes the main frame's size divided by 1.4 and 1.55 in twips; for example, a
  // 14000-twip-wide frame gives w = 10000 before conversion to pixels.
  const double w = main.width() / 1.4, h = main.height() / 1.55;
  resize(Twips_To_Px(w), Twips_To_Px(h));
  Lay_Out();
  Show_As_Child();
  // With no host, only the window itself is resized and nothing is centred.
  if (Host()) {
    // The size rule gives the outer size of the child window, frame included.
    Host()->resize(Twips_To_Px(w), Twips_To_Px(h));
    // The host is centred in the client area, e.g. (12000 − 10000) / 2 = 1000 twips from the left
    // for a 12000-twip client.
    Host()->move(Twips_To_Px((client.width() - w) / 2), Twips_To_Px((client.height() - h) / 2));
  }
  Frame_Encode->setVisible(true);
  Captions();
  ProgressBar1->setValue(0);
  ProgressBar1->hide();
  // The lists must hold their items before Dtmf_Show selects indexes and looks up texts in them.
  Dtmf_InitControls();
  Dtmf_Show();
}

void frm_dtmf::Dtmf_InitControls() {
  Vb_Combo* lists[Dtmf_List_Count] = {Combo_Enc_ys1,     Combo_Enc_ys2,    Combo_Dec_qh,
                                      Combo_Dec_Space_Code, Combo_Dec_Proc_Ys, Combo_Dec_Res_Time};
  for (int id = 0; id < Dtmf_List_Count; ++id) {
    // Each list is cleared first so that a second call does not append its items twice.
    lists[id]->Clear_Items();
    lists[id]->Add_Items(Dtmf_List_Items(static_cast<Dtmf_List_Id>(id)));
  }
  for (int i = 0; i < 15; ++i) Label_xh[i]->setText(QString::number(i + 1));
}

void frm_dtmf::Dtmf_Show() {
  // A redraw requested after the window was unloaded does nothing.
  if (Unloaded()) return;
  for (int i = 0; i < 15; ++i) Text_tx_Encode[i]->Set_Text(Dtmf_Code_Box_Text(i));
  // The stored byte and the list's item count both go to List_Pick, which gives the index to
  // select.
  Combo_Enc_ys1->Set_List_Index(List_Pick(Dtmf_List_Byte(Enc_On), Combo_Enc_ys1->List_Count()));
  Combo_Enc_ys2->Set_List_Index(List_Pick(Dtmf_List_Byte(Enc_Off), Combo_Enc_ys2->List_Count()));
  for (int k = 15; k < Dtmf_Code_Box_Count; ++k) Code_Box[k]->Set_Text(Dtmf_Code_Box_Text(k));
  Check_Ctrl_En->Set_Value(Dtmf_Setting(Dtmf_Id_Control) != 0 ? 1 : 0);
  // Unticking clears a bit that ticking sets again: read the rights first.
  const int m = Dtmf_Setting(Dtmf_Master_Rights);
  for (auto* c : Check_M) c->Set_Value(0);
  for (int k = 0; k < Rights_Count; ++k)
    if (m & (1 << k)) Check_M[k]->Set_Value(1);
  const int s = Dtmf_Setting(Dtmf_Vice_Rights);
  for (auto* c : Check_S) c->Set_Value(0);
  for (int k = 0; k < Rights_Count; ++k)
    if (s & (1 << k)) Check_S[k]->Set_Value(1);
  const int state = Dtmf_Setting(Dtmf_Radio_State);
  Check_RX->Set_Value(state & 1);
  Check_Tx->Set_Value(state & 2);
  // The group and space codes show their stored code as text; a code that
  // is none of the items shows no selection and stores nothing.
  for (Vb_Combo* l : {Combo_Dec_qh, Combo_Dec_Space_Code}) {
    const QString t = Dtmf_b2c(Dtmf_List_Byte(l == Combo_Dec_qh ? Dec_Group : Dec_Space));
    // An empty code, or one findText cannot match, shows index −1; Show_Index_Quiet then sets the
    // text without a pick being stored.
    l->Show_Index_Quiet(t.isEmpty() ? -1 : l->findText(t, Qt::MatchExactly));
    l->Set_Text(t);
  }
  Combo_Dec_Proc_Ys->Set_List_Index(List_Pick(Dtmf_List_Byte(Dec_Delay), Combo_Dec_Proc_Ys->List_Count()));
  Combo_Dec_Res_Time->Set_List_Index(List_Pick(Dtmf_List_Byte(Dec_Reset), Combo_Dec_Res_Time->List_Count()));
  // The enable state follows the stored flag just shown, so a freshly loaded area greys the ID
  // controls exactly when the flag is 0.
  Id_Controls_Enable(Check_Ctrl_En->Value() != 0);
}

// Only the two ID boxes and the ten rights boxes change; Check_Ctrl_En itself stays enabled so the
// user can turn control back on.
void frm_dtmf::Id_Controls_Enable(bool on) {
  Text_MID->setEnabled(on);
  Text_SID->setEnabled(on);
  for (int k = 0; k < Rights_Count; ++k) {
    Check_M[k]->setEnabled(on);
    Check_S[k]->setEnabled(on);
  }
}

void frm_dtmf::Check_Ctrl_En_Click() {
  const bool on = Check_Ctrl_En->Value() != 0;
  Id_Controls_Enable(on);
  // The flag is stored as exactly 1 or 0, whatever nonzero value the check box reports.
  Dtmf_Setting_Put(Dtmf_Id_Control, on ? 1 : 0);
}

// The box index is unused: losing focus from any code box redraws the whole page from the area.
void frm_dtmf::Code_Box_LostFocus(int) { Dtmf_Show(); }

void frm_dtmf::Default_Area() {
  // Defaults are written into the area first and then shown, the same path a transfer or file load
  // takes through Dtmf_Show.
  Dtmf_Default();
  Dtmf_Show();
}

// Each activation redraws from the area, so changes made while the window was inactive appear when
// it returns.
void frm_dtmf::Form_Activate() { Dtmf_Show(); }
