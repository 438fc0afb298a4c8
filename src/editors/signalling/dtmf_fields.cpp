/*
 * Maps each DTMF control to the image row or byte it owns, and does their reads and writes. Code
 * boxes reach their rows through Dtmf_Code_Boxes: they read through Dtmf_Code_Text and write
 * through Dtmf_RowPut. A list reaches its byte through Dtmf_Lists, and that byte holds either the
 * item index or, for the group and space lists, the item's digit code. Settings and check boxes
 * edit the decode settings row. Each entry point first checks its index with Sig_In and, when it
 * fails, returns false or Sig_Empty_Byte without touching the image.
 */
#include "editors/signalling/dtmf_fields.h"

#include "data/image_map.h"
#include "editors/signalling/digit_codes.h"
#include "editors/signalling/dtmf_area.h"
#include "editors/signalling/sig_records.h"

const Dtmf_Code_Box Dtmf_Code_Boxes[Dtmf_Code_Box_Count] = {
    {"Text_tx_Encode(0)", Dtmf_Encode_Row + 0},   {"Text_tx_Encode(1)", Dtmf_Encode_Row + 1},
    {"Text_tx_Encode(2)", Dtmf_Encode_Row + 2},   {"Text_tx_Encode(3)", Dtmf_Encode_Row + 3},
    {"Text_tx_Encode(4)", Dtmf_Encode_Row + 4},   {"Text_tx_Encode(5)", Dtmf_Encode_Row + 5},
    {"Text_tx_Encode(6)", Dtmf_Encode_Row + 6},   {"Text_tx_Encode(7)", Dtmf_Encode_Row + 7},
    {"Text_tx_Encode(8)", Dtmf_Encode_Row + 8},   {"Text_tx_Encode(9)", Dtmf_Encode_Row + 9},
    {"Text_tx_Encode(10)", Dtmf_Encode_Row + 10}, {"Text_tx_Encode(11)", Dtmf_Encode_Row + 11},
    {"Text_tx_Encode(12)", Dtmf_Encode_Row + 12}, {"Text_tx_Encode(13)", Dtmf_Encode_Row + 13},
    {"Text_tx_Encode(14)", Dtmf_Encode_Row + 14}, {"Text_XC", Dtmf_Inspection_Row},
    {"Text_JT", Dtmf_Monitor_Row},                {"Text_BJ", Dtmf_Alarm_Row},
    {"Text_YY", Dtmf_Stun_Row},                   {"Text_YB", Dtmf_Kill_Row},
    {"Text_KJ", Dtmf_Revive_Row},                 {"Text_MID", Dtmf_Master_Row},
    {"Text_SID", Dtmf_Vice_Row},
};

namespace {
// This equals the 16 bytes of a code row, and it is used both as the filter's character limit and
// as the limit at which Enter is refused.
constexpr int Code_Max = 16;  // digits a code row holds
}

Key_Filter Dtmf_Code_Filter() {
  Key_Filter f;
  f.allowed = QStringLiteral("0123456789ABCDabcd*#");
  f.max_chars = Code_Max;
  f.backspace = Key_Filter::Backspace::Refused;
  f.enter_passes = true;
  return f;
}

void Dtmf_Code_KeyPress(int& key, const QString& text) {
  // Enter (13) is cleared only when the trimmed text already holds 16 characters. With "1234" in
  // the box, Enter still passes.
  if (key == 13 && text.trimmed().size() >= Code_Max) key = 0;
}

QString Dtmf_Code_Text(int row) {
  QString out;
  if (!Sig_In(row, Dtmf_Area.first_row, Dtmf_Area.last_row)) return out;
  for (int c = 0; c < 16; ++c) out += Dtmf_b2c(Img_Byte(row, c));
  return out;
}

namespace {
bool Code_Box_In(int k) { return Sig_In(k, 0, Dtmf_Code_Box_Count - 1); }
bool List_In(int id) { return Sig_In(id, 0, Dtmf_List_Count - 1); }
bool Setting_In(int byte) { return Sig_In(byte, 0, 15); }
}  // namespace

QString Dtmf_Code_Box_Text(int k) { return Code_Box_In(k) ? Dtmf_Code_Text(Dtmf_Code_Boxes[k].row) : QString(); }

bool Dtmf_Code_Box_Put(int k, const QString& text) {
  return Code_Box_In(k) && Dtmf_RowPut(Dtmf_Code_Boxes[k].row, text);
}

// The table is indexed by Dtmf_List_Id, so its order must match that enum's.
const Dtmf_List Dtmf_Lists[Dtmf_List_Count] = {
    {"Combo_Enc_ys1", Dtmf_Timing_Row, Dtmf_On_Time, false},
    {"Combo_Enc_ys2", Dtmf_Timing_Row, Dtmf_Off_Time, false},
    {"Combo_Dec_qh", Dtmf_Settings_Row, Dtmf_Group_Code, true},
    {"Combo_Dec_Space_Code", Dtmf_Settings_Row, Dtmf_Space_Code, true},
    {"Combo_Dec_Proc_Ys", Dtmf_Settings_Row, Dtmf_Delay_Time, false},
    {"Combo_Dec_Res_Time", Dtmf_Settings_Row, Dtmf_Reset_Time, false},
};

QStringList Dtmf_List_Items(Dtmf_List_Id id) {
  QStringList out;
  auto steps = [&out](int from, int step, int to) {
    for (int t = from; t <= to; t += step) out << QString::number(t);
  };
  switch (id) {
    case Enc_On:
    case Enc_Off: steps(50, 10, 2000); break;  // 196 items
    case Dec_Group:
    case Dec_Space: out << "*" << "#" << "A" << "B" << "C" << "D"; break;
    case Dec_Delay: steps(100, 100, 4000); break;   // 40 items
    case Dec_Reset: steps(100, 100, 20000); break;  // 200 items
    default: break;
  }
  return out;
}

int16_t Dtmf_List_Byte(int id) {
  if (!List_In(id)) return Sig_Empty_Byte;
  return Img_Byte(Dtmf_Lists[id].row, Dtmf_Lists[id].byte);
}

bool Dtmf_List_Pick(int id, int index, const QString& item) {
  // The index is checked against the list's item count, which is rebuilt here. Dec_Delay accepts
  // 0..39 and the group list accepts 0..5.
  if (!List_In(id) || !Sig_Item_In(index, Dtmf_List_Items(Dtmf_List_Id(id)).size())) return false;
  const Dtmf_List& d = Dtmf_Lists[id];
  // For the group and space lists, picking "#" stores Dtmf_c2b("#") rather than index 1.
  Img_Set(d.row, d.byte, d.digit_code ? Dtmf_c2b(item) : index);
  return true;
}

// A stored byte of 250 in the 196-item on-time list selects item 195, the last one.
int List_Pick(int byte, int count) { return byte > count - 1 ? count - 1 : byte; }

int16_t Dtmf_Setting(int byte) { return Setting_In(byte) ? Img_Byte(Dtmf_Settings_Row, byte) : Sig_Empty_Byte; }

bool Dtmf_Setting_Put(int byte, int value) {
  if (!Setting_In(byte)) return false;
  Img_Set(Dtmf_Settings_Row, byte, value);
  return true;
}

bool Dtmf_Bit_Put(const Dtmf_Bit& bit, bool set) {
  if (!Setting_In(bit.byte)) return false;
  const int v = Img_Byte(Dtmf_Settings_Row, bit.byte);
  // Masking with 0xFF keeps a cleared byte within 0..255 even though ~mask sets the high bits. For
  // example, clearing mask 0x04 from 0x1F gives 0x1B.
  Img_Set(Dtmf_Settings_Row, bit.byte, set ? (v | bit.mask) : (v & ~bit.mask & 0xFF));
  return true;
}
