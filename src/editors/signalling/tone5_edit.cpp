/*
 * Reads and writes the 5-tone area of the radio image for the editor. It supplies the list items
 * for standards, periods, digits and times, the texts of encode and standard cells, the frame key
 * and write rules, and the picks that store list positions into standard, entry and settings rows.
 * The cell writes and picks check the entry, frame, column, byte or bit and the list size first; a
 * place outside gives false, an empty text or 0xFF. Tone5_File_Build composes the 144-line file
 * table from the kept table, the image and the decode page, storing only into the table it
 * returns. Tone5_File_Apply copies 32 of those lines back into the image.
 */
#include "editors/signalling/tone5_edit.h"

#include <cmath>

#include "data/image_map.h"
#include "data/shared_state.h"
#include "data/tone5_tables.h"
#include "editors/signalling/digit_codes.h"
#include "editors/signalling/sig_records.h"

namespace {
// Example: Numbers(20, 10, 19) gives 20, 30, ..., 200.
QStringList Numbers(int first, int step, int count) {
  QStringList out;
  for (int k = 0; k < count; ++k) out << QString::number(first + step * k);
  return out;
}

bool Hex_Digit(int key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
}

// There is no range check here; each caller tests Entry_In first.
Image_Row& Entry_Row(int entry) { return Radio_Image[Tone5_Encode_Row + entry - 1]; }

bool Entry_In(int entry) { return Sig_In(entry, 1, Tone5_Encode_Count); }
}  // namespace

QStringList Tone5_Std_Names() {
  QStringList out;
  for (int s = 0; s < Tone5_Std_Count; ++s) out << Std_Name(static_cast<int16_t>(s));
  return out;
}
// Period position p stands for 20 + 10p, the same sum that Tone5_Period_Text applies to a stored
// byte.
QStringList Tone5_Period_Items() { return Numbers(20, 10, 19); }
QStringList Tone5_Digit_Items() {
  QStringList out;
  for (int d = 0; d < 16; ++d) out << Cov_b2c(static_cast<int16_t>(d));
  return out;
}
QStringList Tone5_Delay_Items() { return Numbers(0, 10, 101); }
QStringList Tone5_Reset_Items() { return Numbers(100, 100, 80); }
QStringList Tone5_Reply_Delay_Items() {
  // Plain numbers of milliseconds in both languages, as every other time list
  // of the window; the label beside the list names the unit.
  return Numbers(0, Tone5_Reply_Delay_Step_Ms, Tone5_Reply_Delay_Count);
}

// Turns a stored byte into a list selection: 0xFF, or any byte at or past count, gives -1, meaning
// no selection.
int Tone5_List_Index(int16_t byte, int count) { return byte >= 0 && byte < count ? byte : -1; }

QString Tone5_Period_Text(int16_t code) { return QString::number(code * 10 + 20); }

QString Tone5_Frame_Text(int entry, int frame) {
  QString out;
  if (!Entry_In(entry) || !Sig_In(frame, 0, 2)) return out;
  const Image_Row& row = Entry_Row(entry);
  // Frame f starts at byte f * Tone5_Frame_Len, and every byte, 0xFF included, goes through
  // Cov_b2c.
  for (int k = 0; k < Tone5_Frame_Len; ++k) out += Cov_b2c(row[Tone5_Frame_Len * frame + k]);
  return out;
}

QString Tone5_Encode_Cell(int entry, int col) {
  if (!Entry_In(entry)) return QString();
  if (col >= 1 && col <= 3) return Tone5_Frame_Text(entry, col - 1);
  if (col == 4) return Std_Name(Entry_Row(entry)[Tone5_Entry_Std]);
  return QString();
}

QString Tone5_Std_Cell(int n, int col) {
  if (!Sig_In(n, 1, Tone5_Std_Count)) return QString();
  const Image_Row& row = Radio_Image[Tone5_Std_Row + n - 1];
  switch (col) {
    case 1: return Tone5_Period_Text(row[Tone5_Period]);
    case 2: return Cov_b2c(row[Tone5_Group_Digit]);
    case 3: return Cov_b2c(row[Tone5_Repeat_Digit]);
    default: return QString();
  }
}

void Tone5_Frame_Key(int& key, const QString& text) {
  // Backspace (8) always passes. Hex digits and Enter (13) pass only while the trimmed text is
  // shorter than a frame, so a full frame refuses even Enter. Every other key is dropped.
  if (key == 8) return;
  if ((Hex_Digit(key) || key == 13) && text.trimmed().size() < Tone5_Frame_Len) return;
  key = 0;
}

bool Tone5_Frame_Write(int entry, int frame, const QString& text) {
  if (!Entry_In(entry) || !Sig_In(frame, 0, 2)) return false;
  Image_Row& row = Entry_Row(entry);
  const int first = Tone5_Frame_Len * frame;
  // The frame is emptied first, so a shorter text leaves 0xFF after its last character and an
  // empty text empties the whole frame. Characters past the frame's length are dropped.
  for (int k = 0; k < Tone5_Frame_Len; ++k) row[first + k] = 0xFF;
  const QString t = text.trimmed();
  for (int k = 0; k < std::min<int>(Tone5_Frame_Len, t.size()); ++k)
    row[first + k] = static_cast<int16_t>(Tone5_c2b(t.mid(k, 1)));
  return true;
}

bool Tone5_Entry_Clear(int entry) {
  if (!Entry_In(entry)) return false;
  for (int c = 0; c < 16; ++c) Entry_Row(entry)[c] = 0xFF;
  return true;
}

bool Tone5_Settings_Bit(int byte, int bit, bool on) {
  if (!Sig_In(byte, 0, 15) || !Sig_In(bit, 0, 7)) return false;
  int16_t& b = Radio_Image[Tone5_Settings_Row][byte];
  const int mask = 1 << bit;
  // Only the chosen bit changes: bit 2 uses mask 4, so on turns 0x01 into 0x05 and off turns 0x05
  // back into 0x01.
  b = static_cast<int16_t>(on ? (b | mask) : (b & ~mask));
  return true;
}

bool Tone5_Std_Pick(int n, int col, int index) {
  if (!Sig_In(n, 1, Tone5_Std_Count) || !Sig_In(col, 1, 3)) return false;
  // Column 1 picks among 19 periods, and columns 2 and 3 among 16 digits. The position is stored
  // in byte col - 1.
  const QStringList items = col == 1 ? Tone5_Period_Items() : Tone5_Digit_Items();
  if (!Sig_Item_In(index, items.size())) return false;
  Img_Set(Tone5_Std_Row + n - 1, col - 1, index);
  return true;
}

int16_t Tone5_Entry_Standard(int entry) {
  return Entry_In(entry) ? Entry_Row(entry)[Tone5_Entry_Std] : Sig_Empty_Byte;
}

bool Tone5_Entry_Standard_Pick(int entry, int index) {
  if (!Entry_In(entry) || !Sig_Item_In(index, Tone5_Std_Count)) return false;
  Img_Set(Tone5_Encode_Row + entry - 1, Tone5_Entry_Std, index);
  return true;
}

QStringList Tone5_Settings_Items(int byte) {
  if (Sig_In(byte, Tone5_Group_Delay, Tone5_First_Extend)) return Tone5_Delay_Items();
  if (byte == Tone5_Decode_Std) return Tone5_Std_Names();
  if (byte == Tone5_Reset_Time) return Tone5_Reset_Items();
  // Any other byte has no list, so Tone5_Settings_Pick refuses every pick there.
  return {};
}

bool Tone5_Settings_Pick(int byte, int index) {
  if (!Sig_In(byte, 0, 15) || !Sig_Item_In(index, Tone5_Settings_Items(byte).size())) return false;
  Img_Set(Tone5_Settings_Row, byte, index);
  return true;
}

Image_Row Tone5_Settings() { return Radio_Image[Tone5_Settings_Row]; }

void Tone5_Frame_Bytes_Put_Back(const Image_Row& kept) {
  // Restores only the call-frame and display-frame bytes from a row kept earlier, leaving the rest
  // of the settings row as it now stands.
  for (int byte : {Tone5_Call_Frames, Tone5_Display_Frames}) Radio_Image[Tone5_Settings_Row][byte] = kept[byte];
}

std::array<int16_t, 5> Tone5_Five_Codes(const QString& cell) {
  // The text is padded to five characters with spaces; a longer text keeps only its first five.
  const QString t = cell.trimmed().leftJustified(5, ' ');
  std::array<int16_t, 5> out{};
  for (int k = 0; k < 5; ++k) out[k] = Cov_c2b(t.mid(k, 1));
  return out;
}

int16_t Tone5_Function_Number(const QString& cell) {
  const QString t = cell.trimmed();
  // An empty cell gives 255. A cell starting with a digit gives that digit, so "7x" gives 7. Any
  // other first character gives 0.
  if (t.isEmpty()) return 255;
  const QChar c = t[0];
  return c >= '0' && c <= '9' ? static_cast<int16_t>(c.unicode() - '0') : 0;
}

Tone5_File_Table Tone5_File_Build(const Tone5_File_Table& kept, const Tone5_Decode_Page& page) {
  Tone5_File_Table out = kept;
  for (int line = 0; line < 144; ++line) out[line].fill(0);

  // Lines 0..63: the tone tables, computed as Tone5_Tables does (the build
  // must not touch the image, so it does not run that routine).
  for (int s = 0; s < Tone5_Std_Count; ++s)
    for (int d = 0; d < 16; ++d) {
      const int f = static_cast<int>(std::floor(Tone5_Freq(s, d)));
      const int code = f > 0 ? static_cast<int>(std::floor(Tone5_Clock / f)) : 0;
      out[s][d] = static_cast<int16_t>(f % 256);
      out[16 + s][d] = static_cast<int16_t>(f / 256);
      out[32 + s][d] = static_cast<int16_t>(code % 256);
      out[48 + s][d] = static_cast<int16_t>(code / 256);
    }

  // Lines 64..94: the standards, row 591 and the encode entries.
  for (int k = 0; k < 31; ++k)
    for (int c = 0; c < 16; ++c) out[64 + k][c] = Radio_Image[Tone5_Std_Row + k][c];

  // The staging row of the built blocks: the four encode delays, the rest 0.
  std::array<int16_t, 16> delays{};
  // Only the first four bytes of the settings row are staged; bytes 4..15 stay 0.
  for (int c = 0; c < 4; ++c) delays[c] = Radio_Image[Tone5_Settings_Row][c];

  // Line 95, the settings row: the delays as staged, and the decode
  // settings (decode standard, call and display frames, reset time), which
  // a load puts back into the row, so that a save and a load keep them.
  out[95] = delays;
  for (int c = Tone5_Decode_Std; c <= Tone5_Reset_Time; ++c) out[95][c] = Radio_Image[Tone5_Settings_Row][c];

  // Lines 96..111: the encode entries with their standard's name in bytes 0..4.
  for (int n = 1; n <= Tone5_Encode_Count; ++n) {
    out[95 + n] = out[79 + n];
    const auto name = Tone5_Five_Codes(Std_Name(out[79 + n][Tone5_Entry_Std]));
    for (int k = 0; k < 5; ++k) out[95 + n][k] = name[k];
  }
  out[111] = delays;

  // Lines 112..127: the decode entries' codes and standards.
  for (int n = 1; n <= 15; ++n) {
    const auto& row = page.cells[n];
    for (int f = 0; f < 3; ++f) {
      // Cells 2, 4 and 6 hold the three frames, and frame f takes bytes 5f..5f+4. So byte 14 is
      // the fifth code of the third frame, and byte 15 is the standard.
      const auto codes = Tone5_Five_Codes(row[2 + 2 * f]);
      for (int k = 0; k < 5; ++k) out[111 + n][5 * f + k] = codes[k];
    }
    QString std_name = row[1];
    out[111 + n][15] = Std_Index(std_name);
  }
  out[127] = delays;

  // Lines 128..143: reply codes, functions, action flags; the reply settings.
  for (int n = 1; n <= 15; ++n) {
    const auto& row = page.cells[n];
    auto& line = out[127 + n];
    const auto reply = Tone5_Five_Codes(row[8]);
    for (int k = 0; k < 5; ++k) line[k] = reply[k];
    // Cells 3, 5 and 7 give the three function numbers in bytes 5..7, and bytes 8..13 take the six
    // action flags.
    for (int f = 0; f < 3; ++f) line[5 + f] = Tone5_Function_Number(row[3 + 2 * f]);
    for (int k = 0; k < 6; ++k) line[8 + k] = page.actions[n - 1][k];
    // Bytes 14 and 15 repeat the decode line's last frame code and its standard.
    line[14] = out[111 + n][14];
    line[15] = out[111 + n][15];
  }
  // A list without a selection counts as its first item.
  out[143][0] = static_cast<int16_t>(std::max(0, page.reset_index));
  out[143][1] = page.reply ? 1 : 0;
  out[143][2] = page.reply_when_idle ? 1 : 0;
  out[143][3] = static_cast<int16_t>(std::max(0, page.reply_delay_index));
  return out;
}

void Tone5_File_Apply(const Tone5_File_Table& file) {
  for (int k = 0; k < 32; ++k)
    for (int c = 0; c < 16; ++c) Radio_Image[Tone5_Std_Row + k][c] = file[64 + k][c];
}
