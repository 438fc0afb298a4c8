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
  int count = 0;
  Number_Scanner scan(text);
  auto fail = [&](Number_File_Error::Kind k, const QByteArray& tok) {
    if (error) *error = Number_File_Error{k, scan.Line(), Shown_Token(tok)};
    return std::nullopt;
  };
  QByteArray tok;
  while (scan.Next(&tok)) {
    long v = 0;
    if (!Integer_Token(tok, &v)) return fail(Number_File_Error::Not_An_Integer, tok);
    if (count >= Adj_File_Numbers) return fail(Number_File_Error::Too_Many, tok);
    if (v < 0 || v > 255) return fail(Number_File_Error::Not_A_Byte, tok);
    table[count / 16][count % 16] = static_cast<int16_t>(v);
    ++count;
  }
  if (count < Adj_File_Numbers) {
    if (error) *error = Number_File_Error{Number_File_Error::Too_Few, scan.Line(), QString::number(count)};
    return std::nullopt;
  }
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
  QByteArray text;
  QString reason;
  if (!Read_Bounded_File(path, Adj_File_Cap, &text, &reason, note)) {
    if (why)
      *why = Lang_Pick(QString::fromUtf8("调整参数文件无法读取（") + reason + QString::fromUtf8("），未调入 ！"),
                       "The alignment file cannot be read (" + reason + "); nothing was loaded.");
    return false;
  }
  Number_File_Error err{};
  const auto table = Adj_File_Parse(text, &err);
  if (!table) {
    if (why) *why = Adj_Parse_Message(err);
    return false;
  }
  for (int r = 0; r < Adj_File_Rows; ++r)
    for (int c = 0; c < 16; ++c) Adj_Image[r][c] = (*table)[r][c];
  return true;
}
