/*
 * Turns the 2-tone area's bytes into the texts that the editor's grids, tone boxes and setting
 * lists show, and turns commits and list picks back into bytes. Cell and list accesses first check
 * the code, column, tone or list, so a place outside the tables yields an empty text, 0xFF,
 * Outside or false. Decode cells and setting lists store list positions, not values. A shown text
 * is mapped back to a position through the same item lists that the in-cell list offers, and alert
 * bytes sit one above their position.
 */
#include "editors/signalling/tone2_grids.h"

#include <cmath>

#include "data/freq_codec.h"
#include "data/image_map.h"
#include "editors/signalling/tone2_area.h"
#include "editors/signalling/sig_records.h"

namespace {
const char* const kPairs[12] = {"A-B", "A-C", "A-D", "B-A", "B-C", "B-D",
                                "C-A", "C-B", "C-D", "D-A", "D-B", "D-C"};
// These are alert numbers 1..16, and the alert list offers exactly these.
constexpr int Alert_Max = 16;
constexpr int Tone_Box_Max = 7;  // characters a tone box takes

// Low byte first, the same order in which the stores write it.
int Word_At(int row, int col) { return Img_Byte(row, col) + 256 * Img_Byte(row, col + 1); }

QString Hz_Text(int f) { return QString::number(f) + ".0"; }

void Word_Put(int row, int col, int v) {
  Img_Set(row, col, v % 256);
  Img_Set(row, col + 1, v / 256);
}

// Image row and byte of decode cell (n, c).
int Decode_Row(int n) { return Tone2_Decode_Row + n - 1; }

bool Code_In(int n) { return Sig_In(n, 1, Tone2_Code_Count); }
bool Encode_In(int n, int c) { return Code_In(n) && Sig_In(c, 1, 2); }
// Takes the 0-based index, unlike the 1-based n of the other checks.
bool Tone_In(int index, int t) { return Code_In(index + 1) && Sig_In(t, 0, 3); }
bool Decode_In(int n, int c) { return Code_In(n) && Sig_In(c, 1, 3 * Tone2_Decoders); }
bool List_In(int id) { return Sig_In(id, 0, Tone2_List_Count - 1); }
}  // namespace

QString Pair_Text(int value) { return value >= 0 && value <= 11 ? kPairs[value] : QString(); }

// A byte of 255 (not set) shows empty, and any other value past 3 shows as the first response
// rather than empty.
QString Resp_Text(int value) {
  if (value == 255) return QString();
  if (value >= 0 && value <= 3) return Resp_List[value];
  return Resp_List[0];
}

// A byte of 0 shows "0", which no alert item matches, so Tone2_Decode_Shown gives -1 for it. A
// byte of 255 shows empty.
QString Alert_Text(int value) { return value <= Alert_Max ? QString::number(value) : QString(); }

QString Tone2_Encode_Text(int n, int c) {
  if (!Encode_In(n, c)) return QString();
  // Column 1 reads bytes 0-1 and column 2 reads bytes 8-9. The unset values 0x0000 and 0xFFFF both
  // fall outside 300..3000 and show empty.
  const int f = Word_At(Tone2_Encode_Row + n - 1, 8 * (c - 1));
  return f >= Tone2_Tone_Min && f <= Tone2_Tone_Max ? Hz_Text(f) : QString();
}

QString Tone2_Tone_Text(int index, int t) {
  if (!Tone_In(index, t)) return QString();
  const int row = Tone2_Tone_Row + index;
  const int lo = Img_Byte(row, 2 * t), hi = Img_Byte(row, 2 * t + 1);
  const int v = hi * 256 + lo;
  // Unlike in the encode cells, any other value shows here, even one outside 300..3000.
  if (v == 0 || (lo == 255 && hi == 255)) return QString();
  return Hz_Text(v);
}

Tone2_Column Tone2_Column_Kind(int c) {
  if (c <= 0 || c > 3 * Tone2_Decoders) return Tone2_Column::Number;
  // Columns repeat in threes, one group per decoder: 1, 4, 7 and 10 are pairs, 2, 5, 8 and 11
  // responses, and 3, 6, 9 and 12 alerts. The byte read or written is c - 1.
  switch ((c - 1) % 3) {
    case 0: return Tone2_Column::Pair;
    case 1: return Tone2_Column::Response;
    default: return Tone2_Column::Alert;
  }
}

QString Tone2_Decode_Text(int n, int c) {
  if (!Decode_In(n, c)) return QString();
  const int v = Img_Byte(Decode_Row(n), c - 1);
  switch (Tone2_Column_Kind(c)) {
    case Tone2_Column::Pair: return Pair_Text(v);
    case Tone2_Column::Response: return Resp_Text(v);
    case Tone2_Column::Alert: return Alert_Text(v);
    default: return QString();
  }
}

Tone2_Commit Tone2_Encode_Commit(int n, int c, const QString& text) {
  if (!Encode_In(n, c)) return Tone2_Commit::Outside;
  const int row = Tone2_Encode_Row + n - 1, b = 8 * (c - 1);
  const double v = Vb_Val(text);
  if (v >= Tone2_Tone_Min && v <= Tone2_Tone_Max) {
    // floor(v + 0.5) rounds half up, so 1500.5 stores 1501.
    Word_Put(row, b, static_cast<int>(std::floor(v + 0.5)));
    return Tone2_Commit::Stored;
  }
  // The word is zeroed before the refusal is reported, so a refused text still erases the old
  // tone.
  Word_Put(row, b, 0);
  return text.trimmed().isEmpty() ? Tone2_Commit::Cleared : Tone2_Commit::Refused;
}

Tone2_Commit Tone2_Tone_Commit(int index, int t, const QString& text) {
  if (!Tone_In(index, t)) return Tone2_Commit::Outside;
  // Halves go to the even neighbour.
  const double f = std::nearbyint(Vb_Val(text));
  // The range is tested after rounding, so 299.5 rounds to 300 and is stored, and 3000.5 rounds to
  // 3000 and is stored as well.
  if (f >= Tone2_Tone_Min && f <= Tone2_Tone_Max) {
    Tone2_FreqPut(Tone2_Tone_Page, static_cast<int16_t>(index), static_cast<int16_t>(t),
                  static_cast<int32_t>(f));
    return Tone2_Commit::Stored;
  }
  // Out-of-range and empty texts bypass Tone2_FreqPut and mark both the tone and its divider as
  // not set.
  const int row = Tone2_Tone_Row + index;
  Word_Put(row, 2 * t, 0xFFFF);
  Word_Put(row, 8 + 2 * t, 0xFFFF);
  return text.trimmed().isEmpty() ? Tone2_Commit::Cleared : Tone2_Commit::Refused;
}

QStringList Tone2_Decode_Items(int c) {
  QStringList out;
  switch (Tone2_Column_Kind(c)) {
    case Tone2_Column::Pair:
      for (const char* p : kPairs) out << p;
      break;
    case Tone2_Column::Response:
      for (const QString& r : Resp_List) out << r;
      break;
    case Tone2_Column::Alert:
      for (int k = 1; k <= Alert_Max; ++k) out << QString::number(k);
      break;
    default: break;
  }
  return out;
}

// This relies on the shown text matching an item string exactly. An empty text, or a text that no
// item equals, gives -1.
int Tone2_Decode_Shown(int n, int c) {
  const QString shown = Tone2_Decode_Text(n, c);
  if (shown.isEmpty()) return -1;
  return static_cast<int>(Tone2_Decode_Items(c).indexOf(shown));
}

bool Tone2_Decode_Store(int n, int c, int p) {
  // A Number column has no items, so every pick there is refused.
  if (!Decode_In(n, c) || !Sig_Item_In(p, Tone2_Decode_Items(c).size())) return false;
  // Alert position 0 is alert 1, so its byte is p + 1. Pair and response bytes equal their
  // position.
  Img_Set(Decode_Row(n), c - 1, Tone2_Column_Kind(c) == Tone2_Column::Alert ? p + 1 : p);
  return true;
}

Key_Filter Tone2_Tone_Filter() {
  Key_Filter f;
  f.allowed = QStringLiteral("0123456789.");
  f.max_chars = Tone_Box_Max;
  f.backspace = Key_Filter::Backspace::Refused;
  return f;
}

void Tone2_Tone_KeyPress(int& key, const QString& text) {
  // Once the trimmed text holds 7 or more characters, the key is set to 0, whatever key it is.
  if (text.trimmed().size() > Tone_Box_Max - 1) key = 0;
}

Key_Filter Tone2_Encode_Filter() {
  Key_Filter f;
  f.allowed = QStringLiteral("0123456789.");
  f.backspace = Key_Filter::Backspace::Refused;
  return f;
}

// These are the rows and bytes in which the lists keep their positions. The first three lists
// share the duration row.
const Tone2_List Tone2_Lists[Tone2_List_Count] = {
    {"Combo_Enc_ys1", Tone2_Duration_Row, Tone2_First_Duration},
    {"Combo_Enc_ys2", Tone2_Duration_Row, Tone2_Second_Duration},
    {"Combo_enc_ys3", Tone2_Duration_Row, Tone2_Gap},
    {"Combo_Dec_Res_Time", Tone2_Reset_Row, 0},
};

QStringList Tone2_List_Items(Tone2_List_Id id) {
  QStringList out;
  // In the reset list, position p means 100 + 100p ms. In the other lists, position p means 10p
  // ms.
  if (id == Dec_Reset_Time)
    for (int t = 100; t <= 8000; t += 100) out << QString::number(t);  // 80 items
  else
    for (int t = 0; t <= 1000; t += 10) out << QString::number(t);  // 101 items
  return out;
}

int16_t Tone2_List_Byte(int id) {
  return List_In(id) ? Img_Byte(Tone2_Lists[id].row, Tone2_Lists[id].byte) : Sig_Empty_Byte;
}

bool Tone2_List_Pick(int id, int index) {
  if (!List_In(id) || !Sig_Item_In(index, Tone2_List_Items(Tone2_List_Id(id)).size())) return false;
  // The position itself is the stored byte: index 59 of the reset list stores 59.
  Img_Set(Tone2_Lists[id].row, Tone2_Lists[id].byte, index);
  return true;
}
