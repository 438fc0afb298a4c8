/*
 * Shows the channel table as a window, with a grid of one header row plus one row per channel, a
 * floating text box and a floating list box as cell editors, and the transfer buttons. All record
 * logic stays in the row routines and in Chann_Edit, which reach the grid through Grid_Cells. A
 * click on a cell asks Chann_Edit which editor to open, leaving a cell commits through it, and
 * Enter asks it where to move; the window then shows, hides and places the editor it names. After
 * a transfer, the Chann_Link engine's Redraw refills every row from the image and rescans the
 * names. Form_Load sets the headers, column widths and layout, and then fills every row.
 */
#include "frm_chann.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "data/chann_default.h"
#include "data/shared_state.h"
#include "editors/editor_window.h"
#include "files/file_dialogs.h"
#include "link/chann_link.h"
#include "platform/main_frame.h"
#include "platform/msg_box.h"
#include "platform/twips.h"
#include "platform/vb_controls.h"
#include "platform/vb_grid.h"

namespace {
using namespace chann_col;

// Sixteen '|'-separated headers, one for each grid column 0..15 in chann_col order.
constexpr const char* kFormatZh =
    "^信道号|^ 工作频段 |^接收频率(MHZ)|^发射频率(MHZ)|^QT/DQT 解码|^QT/DQT 编码|^发射功率|^信道带宽|"
    "^PTT-ID|^繁忙锁定|^扫描添加|^信令码|^可选信令|^静音方式|^扰频|信   道   名   称";
constexpr const char* kFormatEn =
    "^Channel|^  Band  |^RX Frequency|^TX Frequency|^CTCSS/DCS Dec|^CTCSS/DCS Enc|^TX Power|^ W/N |"
    "^PTT-ID|^BusyLock|^Scan_Add|^SigCode|^Opisug|^Spmute|^SCR|^    CH-Name   ";

constexpr int kCellPadding = 10;  // pixels beside a cell's text, both sides together

// The design layout, in twips. The grid, the two transfer displays and the
// buttons are placed from the window's size; these are the rest.
namespace layout {
constexpr int Margin = 120;
constexpr int Button_Left = 240, Button_Step = 1320, Button_Width = 1095, Button_Height = 495;
constexpr int Pass_Label_Width = 1000, Pass_Box_Width = 1100, Pass_Height = 315;
constexpr int Bar_Width = 6000, Bar_Height = 375;
constexpr int Label_Left = 6360, Label_Width = 7000, Label_Height = 375;
}  // namespace layout

// The grid's texts through the model's view of them.
class Grid_Cells : public Chann_Cells {
public:
  explicit Grid_Cells(Vb_Grid* g) : g_(g) {}
  QString Cell(int row, int col) const override { return g_->Text_At(row, col); }
  void Set_Cell(int row, int col, const QString& text) override { g_->Set_Text_At(row, col, text); }

private:
  Vb_Grid* g_;
};

// Closing is refused with the close-refusal message, by the button and the
// close box alike; the window's image-file dialogs close with it.
const Editor_Rules kRules{.close_refused = link_text::Close_Refused,
                          .close_box_refused = editor_text::Close_Busy,
                          .default_clears_transfer = false,
                          .files = Files_Of<Form_open_chann, Form_save_chann, Form_open_chann, Form_save_chann>()};

}  // namespace

frm_chann::frm_chann() : Editor_Window(kRules) {
  MSF_Chann = new Vb_Grid(this, 1);
  Text_Edit = new Vb_Text(this);
  Combo_edit = new Vb_Combo(this, true);
  // NoInsert stops a typed text from being added to the item list.
  Combo_edit->setInsertPolicy(QComboBox::NoInsert);
  // What is typed is what is committed: no completion from the items.
  Combo_edit->setCompleter(nullptr);
  Combo_edit->setMaxVisibleItems(12);
  Text_Edit->hide();
  Combo_edit->hide();
  Command_read = new QPushButton(this);
  Command_Write = new QPushButton(this);
  Command_Clear = new QPushButton(this);
  Command_def = new QPushButton(this);
  Command_save = new QPushButton(this);
  Command_open = new QPushButton(this);
  Command_close = new QPushButton(this);
  Build_Password_Box();
  Label_tr_count = new QLabel(this);
  ProgressBar1 = New_Transfer_Bar(this);

  // edit_ keeps a reference to *cells_, so cells_ is built first.
  cells_ = std::make_unique<Grid_Cells>(MSF_Chann);
  edit_ = std::make_unique<Chann_Edit>(*cells_);
  auto* engine = new Chann_Link(Chann_Link_Profile(), this);
  // After a transfer, each row is shown from the image, and then the name column is replaced from
  // the raw name replies up to the engine's Read_Last.
  engine->Redraw = [this, engine] {
    for (int r = 1; r <= Chann_Count; ++r) Row_Show(r);
    Name_Rescan(*cells_, engine->Read_Last);
  };

  connect(Command_Clear, &QPushButton::clicked, this, [this] { Command_Clear_Click(); });
  MSF_Chann->Click = [this] { MSF_Chann_Click(); };
  MSF_Chann->LeaveCell = [this] { MSF_Chann_LeaveCell(); };
  MSF_Chann->Attach_Editor(Text_Edit);
  MSF_Chann->Attach_Editor(Combo_edit);
  Combo_edit->Click = [this] { Combo_edit_Click(); };
  Combo_edit->Change = [this] { Combo_edit_Change(); };
  Combo_edit->GotFocus = [this] { Combo_edit_GotFocus(); };
  Combo_edit->KeyPress = [this](int& k) { Combo_edit_KeyPress(k); };
  Text_Edit->KeyPress = [this](int& k) { Text_Edit_KeyPress(k); };
  Attach_Engine(engine);
}

frm_chann::~frm_chann() {
  // The grid's handlers reach the model; nothing may run while it goes.
  MSF_Chann->LeaveCell = nullptr;
  MSF_Chann->Click = nullptr;
  Combo_edit->Click = nullptr;
  Combo_edit->Change = nullptr;
  Combo_edit->GotFocus = nullptr;
  Combo_edit->KeyPress = nullptr;
  Text_Edit->KeyPress = nullptr;
}

Chann_Link* frm_chann::Engine() const { return static_cast<Chann_Link*>(Editor_Window::Engine()); }

void frm_chann::Form_Load() {
  using namespace layout;
  setWindowTitle(Lang_Pick("信道参数编辑", "Channel Information"));
  MSF_Chann->Set_Format_String(Lang_Pick(kFormatZh, kFormatEn));
  Widen_Columns();
  Command_read->setText(Lang_Pick("读 取", "Read"));
  Command_Write->setText(Lang_Pick("写 入", "Write"));
  Command_Clear->setText(Lang_Pick("清 除", "Clear"));
  Command_def->setText(Lang_Pick("出厂值", "Default"));
  Command_save->setText(Lang_Pick("保 存", "Save"));
  Command_open->setText(Lang_Pick("打 开", "Open"));
  Command_close->setText(Lang_Pick("关 闭", "Close"));

  // Sized from the main window by the screen's proportion to the design
  // screen, centred in the main window's client area.
  double fx = Screen_Width_Twips() / 14500, fy = Screen_Height_Twips() / 9500;
  // A factor of 0 is taken as 1 so that the divisions below never divide by zero. Example: a
  // screen of 29000 twips across gives fx = 2, so a main frame 20000 twips wide yields a window
  // 10000 twips wide.
  if (fx == 0) fx = 1;
  if (fy == 0) fy = 1;
  const QSizeF outer = Main_Frame_Twips(), inner = Main_Client_Twips();
  const double w = outer.width() / fx, h = outer.height() / fy;
  const double top = (inner.height() - h) / 2, left = (inner.width() - w) / 2;
  resize(Twips_To_Px(w), Twips_To_Px(h));
  Show_As_Child();
  if (QWidget* host = Host()) Place_Window_Twips(host, left, top, w, h);

  const double inner_w = Px_To_Twips(width());
  // The button row sits 1500 twips above the bottom, and the progress bar and count label sit 800
  // above it. The grid fills the space over them and is never less than 600: with h = 9000, y =
  // 7500 and the grid is 7500 - 800 - 240 = 6460 high.
  const int y = static_cast<int>(h - 1500);
  const int grid_h = std::max(600, y - 800 - 2 * Margin);
  Place_Control_Twips(MSF_Chann, Margin, Margin, static_cast<int>(inner_w / 1.02), grid_h);
  QPushButton* buttons[] = {Command_read, Command_Write, Command_Clear, Command_def,
                            Command_save, Command_open, Command_close};
  for (int k = 0; k < 7; ++k)
    Place_Control_Twips(buttons[k], Button_Left + k * Button_Step, y, Button_Width, Button_Height);
  // The password label and box follow the seventh button, at 240 + 7 * 1320 + 120 = 9600 twips.
  const int pass_left = Button_Left + 7 * Button_Step + Margin;
  Place_Control_Twips(Label_PassWord, pass_left, y + 90, Pass_Label_Width, Pass_Height);
  Place_Control_Twips(Text_PassWord, pass_left + Pass_Label_Width, y + 60, Pass_Box_Width, Pass_Height);
  Place_Control_Twips(ProgressBar1, Margin * 2, y - 800, Bar_Width, Bar_Height);
  Place_Control_Twips(Label_tr_count, Label_Left, y - 800, Label_Width, Label_Height);

  Text_Edit->hide();
  // The engine's timers and flags start stopped and clear (it was just made).
  Clear_Transfer_View();
  Full_Redraw();
}

void frm_chann::Widen_Columns() {
  // Each column is as wide as its header text, and never narrower than the
  // widest text its cells can show, so that no cell is cut.
  const QFontMetrics fm = MSF_Chann->fontMetrics();
  for (int c = Band; c <= Name; ++c) {
    QStringList texts = Column_Items(c);
    if (c == Band) texts << Band_Cell_Text;
    if (c == Rx || c == Tx) texts << "000.00000";
    if (c == Dec || c == Enc) texts << Tone_Unknown_Text;
    if (c == Dec)
      for (const QString& t : Tone_Name) texts << t;
    if (c == Name) texts << QString::fromUtf8("信道名称") << "WWWWWWWW";
    // The start is the column's current width, so a column only ever widens; column 0 is left as
    // it is.
    int w = MSF_Chann->Col_Width(c);
    for (const QString& t : texts) w = std::max(w, fm.horizontalAdvance(t) + kCellPadding);
    MSF_Chann->Set_Col_Width(c, w);
  }
}

void frm_chann::Row_Show(int r) { ::Row_Show(*cells_, r); }

void frm_chann::Full_Redraw() {
  // The current cell stays where it is: a redraw (on every activation of the
  // window, also after a message box) must not move an open editor's cell
  // nor commit it; the pending edit is committed when its cell is left.
  MSF_Chann->setUpdatesEnabled(false);
  // The grid is resized only when its row count differs from one header row plus one row per
  // channel.
  if (MSF_Chann->Rows() != Chann_Count + 1) MSF_Chann->Set_Rows(Chann_Count + 1);
  for (int r = 1; r <= Chann_Count; ++r) {
    MSF_Chann->Set_Text_At(r, Number, QString::number(r - 1));
    Row_Show(r);
  }
  MSF_Chann->setUpdatesEnabled(true);
}

void frm_chann::Form_Activate() { Full_Redraw(); }
void frm_chann::Form_GotFocus() { Full_Redraw(); }

// ---- buttons ---------------------------------------------------------------------

void frm_chann::Command_Clear_Click() {
  if (Refuse_Edit_While_Busy(*Engine(), editor_text::Clear_Busy)) return;
  Clear_Transfer_View();
  for (int r = 1; r <= Chann_Count; ++r) {
    cells_->Set_Cell(r, Rx, "");
    cells_->Set_Cell(r, Tx, "");
    cells_->Set_Cell(r, Opt_Sig, "");
    Row_Clear(*cells_, r);
  }
}

void frm_chann::End_Edits_For_Default() {
  // Forget leaves Chann_Edit with no open cell, so leaving a cell after the defaults commits none
  // of the old editor text.
  Drop_Open_Edits(this);
  edit_->Forget();
  Hide_Editors_And_Empty();
}

void frm_chann::Default_Area() {
  Chann_Default();
  Full_Redraw();
}

// ---- cell editing ------------------------------------------------------------------

void frm_chann::Place_Editor(QWidget* w, bool full_height) {
  MSF_Chann->Float_Editor(w, MSF_Chann->Row(), MSF_Chann->Col(), full_height);
}

void frm_chann::Hide_Editors_And_Empty() {
  Text_Edit->hide();
  Combo_edit->hide();
  Text_Edit->Set_Text(QString());
  Combo_edit->Set_Text(QString());
}

void frm_chann::MSF_Chann_Click() {
  // A click on a channel number ended the edit and moved nothing: no editor
  // opens again on the cell it left.
  if (MSF_Chann->Mouse_Col() < MSF_Chann->Fixed_Cols()) return;
  Cell_Edit();
}

void frm_chann::Cell_Edit() {
  const int r = MSF_Chann->Row(), c = MSF_Chann->Col();
  if (r < 1) return;
  // Chann_Edit chooses the editor and its text; this method only shows what it returns.
  const Editor_Open o = edit_->Cell_Edit(r, c);
  switch (o.kind) {
    case Editor_Kind::None: return;
    case Editor_Kind::Hide_Both:
      Text_Edit->hide();
      Combo_edit->hide();
      return;
    case Editor_Kind::Box:
      Combo_edit->hide();
      Place_Editor(Text_Edit, true);
      Text_Edit->Set_Text(o.text);
      Text_Edit->show();
      Text_Edit->raise();
      Text_Edit->setFocus();
      return;
    case Editor_Kind::List: {
      Text_Edit->hide();
      const bool tone = c == Dec || c == Enc;
      // The tone columns allow free typing, which Combo_edit_KeyPress filters. The other lists get
      // Put_Back with Edit_Text, which Combo_edit_GotFocus fills with the box's text.
      Combo_edit->Set_Typing_Rule(tone ? Typing_Rule::Free : Typing_Rule::Put_Back, &edit_->Edit_Text);
      Place_Editor(Combo_edit, false);
      // The box shows the cell's text before it takes focus and before the items are rebuilt.
      // After the refill, its text is set to what Chann_Edit opened with.
      Combo_edit->Set_Text(MSF_Chann->Text_At(r, c));
      Combo_edit->show();
      Combo_edit->raise();
      Combo_edit->setFocus();
      Combo_edit->Clear();
      Combo_edit->Add_Items(o.items);
      Combo_edit->Set_Text(o.text);
      return;
    }
  }
}

void frm_chann::MSF_Chann_LeaveCell() {
  const int r = MSF_Chann->Row(), c = MSF_Chann->Col();
  Text_Edit->hide();
  // The commit runs before the editors are emptied and uses both editors' texts as they stand. It
  // may show a message, after which the window can be gone.
  if (r >= 1) edit_->Leave_Cell(r, c, Text_Edit->Text(), Combo_edit->Text());
  if (Unloaded()) return;
  // Leaving the band column leaves the list editor shown and both texts as they are.
  if (c != Band) Hide_Editors_And_Empty();
}

void frm_chann::Combo_edit_Change() {
  // Edit_Row and Edit_Col follow the current cell on every change of the list text, and
  // Combo_edit_KeyPress reads Edit_Col.
  edit_->Edit_Row = static_cast<int16_t>(MSF_Chann->Row());
  edit_->Edit_Col = static_cast<int16_t>(MSF_Chann->Col());
}

void frm_chann::Combo_edit_GotFocus() { edit_->Edit_Text = Combo_edit->Text(); }

void frm_chann::Combo_edit_Click() {
  // List_Index is below 0 when nothing is picked.
  edit_->List_Click(MSF_Chann->Row(), MSF_Chann->Col(), Combo_edit->List_Index(), Combo_edit->Text());
}

void frm_chann::Combo_edit_KeyPress(int& key) {
  const int col = edit_->Edit_Col;
  if (col == Dec || col == Enc) {
    if (key >= 'a' && key <= 'z') {
      if (key == 'd' || key == 'n' || key == 'i') key -= 32;
    }
    const bool pass = (key >= '0' && key <= '9') || key == '.' || key == 'D' || key == 'N' ||
                      key == 'I' || key == 13;
    if (!pass) {
      key = 0;
      return;
    }
  }
  if (key != 13) return;
  // Enter is consumed here. When List_Enter gives a move, the grid goes one column right and the
  // editor opens there.
  key = 0;
  const auto move = edit_->List_Enter(MSF_Chann->Row(), col);
  if (!move) return;
  MSF_Chann->Set_Col(MSF_Chann->Col() + 1);
  if (Unloaded()) return;
  Cell_Edit();
}

void frm_chann::Text_Edit_KeyPress(int& key) {
  if (key != 13) return;
  key = 0;
  const int r = MSF_Chann->Row(), c = MSF_Chann->Col();
  edit_->Edit_Row = static_cast<int16_t>(r);
  edit_->Edit_Col = static_cast<int16_t>(c);
  Text_Edit->hide();
  QString box = Text_Edit->Text();
  // Box_Enter may rewrite box. The new text goes back into the text box before the move, because
  // the move leaves (r, c) and the leave commits the text box's text.
  const auto move = edit_->Box_Enter(r, c, &box);
  if (Unloaded() || !move) return;
  Text_Edit->Set_Text(box);
  MSF_Chann->Set_Col(move->col);
  // Each grid move can run the leave handler and its messages, so the window is checked for
  // unloading after each move.
  if (Unloaded()) return;
  MSF_Chann->Set_Row(move->row);
  if (Unloaded()) return;
  Cell_Edit();
}
