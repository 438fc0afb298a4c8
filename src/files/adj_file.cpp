/*
 * Converts rows 0..31 of an alignment table to file text and back. Adj_File_Text writes each row
 * as one CR LF line of 16 numbers, and Adj_File_Parse reads exactly Adj_File_Numbers byte values
 * into a fresh table. Adj_File_Load parses first and copies into Adj_Image only after the whole
 * file has passed.
 */
#include "files/adj_file.h"

#include "files/whole_file.h"
#include "files/number_text.h"

QByteArray Adj_File_Text(const Adj_Table& table) {
  QByteArray out;
  out.reserve(Adj_File_Rows * 70);
  for (int r = 0; r < Adj_File_Rows; ++r) {
    for (int c = 0; c < 16; ++c) Put_Number(out, table[r][c]);
    out += "\r\n";
  }
  return out;
}

std::optional<Adj_Table> Adj_File_Parse(const QByteArray& text, Number_File_Error* error) {
  Adj_Table table{};
  // The position argument is ignored; only values outside 0..255 are refused.
  const Number_Format format{Adj_File_Numbers, [](int, long v) -> std::optional<Number_File_Error::Kind> {
                               if (v < 0 || v > 255) return Number_File_Error::Not_A_Byte;
                               return std::nullopt;
                             }};
  // Number p goes to row p / 16, cell p % 16: number 17 lands in row 1, cell 1.
  const auto store = [&table](int p, long v) { table[p / 16][p % 16] = static_cast<int16_t>(v); };
  if (!Scan_Number_File(text, format, store, error)) return std::nullopt;
  return table;
}

QString Adj_Parse_Message(const Number_File_Error& e) {
  const QString fault = Number_File_Fault(e, Adj_File_Numbers);
  return Lang_Pick(QString::fromUtf8("调整参数文件无效（") + fault + QString::fromUtf8("），未调入 ！"),
                   "Not a valid alignment file (" + fault + "); nothing was loaded.");
}

bool Adj_File_Save(const QString& path, const Adj_Table& table, QString* why, QString* note) {
  return Write_Whole_File(path, Adj_File_Text(table), why, note);
}

bool Adj_File_Load(const QString& path, QString* why, QString* note) {
  std::optional<Adj_Table> table;
  // The parsed table is kept outside the call so that it can be copied after Load_Number_File
  // succeeds.
  const auto parse = [&table](const QByteArray& text, Number_File_Error* err) {
    table = Adj_File_Parse(text, err);
    return table.has_value();
  };
  const auto cant_read = [](const QString& reason) {
    return Lang_Pick(QString::fromUtf8("调整参数文件无法读取（") + reason + QString::fromUtf8("），未调入 ！"),
                     "The alignment file cannot be read (" + reason + "); nothing was loaded.");
  };
  // Refused where a save left it unfinished and its earlier text cannot be
  // put back, as an image file is: the values go to the radio's alignment.
  if (!Load_Number_File(path, Adj_File_Cap, parse, cant_read, Adj_Parse_Message, why, note, Unfinished_File::Refuse))
    return false;
  // This is reached only after a successful parse, so *table holds a value; a refused load never
  // touches Adj_Image.
  for (int r = 0; r < Adj_File_Rows; ++r)
    for (int c = 0; c < 16; ++c) Adj_Image[r][c] = (*table)[r][c];
  return true;
}
