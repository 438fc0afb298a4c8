#include "sig_file.h"


#include "data/shared_state.h"
#include "files/whole_file.h"
#include "files/number_text.h"


QByteArray Sig_File_Text(const Sig_Table& table) {
  QByteArray out;
  out.reserve(Sig_Lines * 16 * 6);
  for (const auto& line : table) {
    for (int16_t v : line) Put_Number(out, v);
    out += "\r\n";
  }
  return out;
}

std::optional<Sig_Table> Sig_File_Parse(const QByteArray& text, bool check_bytes,
                                        Number_File_Error* error) {
  Sig_Table table{};
  int count = 0;
  Number_Scanner scan(text);
  auto fail = [&](Number_File_Error::Kind k, const QByteArray& tok) {
    if (error) *error = Number_File_Error{k, scan.Line(), Shown_Token(tok)};
    return std::nullopt;
  };
  QByteArray tok;
  // Numbers after the 4096th are not read.
  while (count < Sig_Numbers && scan.Next(&tok)) {
    long v = 0;
    if (!Integer_Token(tok, &v)) return fail(Number_File_Error::Not_An_Integer, tok);
    if (v < -32768 || v > 32767) return fail(Number_File_Error::Not_16_Bit, tok);
    const int row = count / 16;
    if (check_bytes && row >= Sig_Load_First && row <= Sig_Load_Last && (v < 0 || v > 255))
      return fail(Number_File_Error::Not_A_Byte, tok);
    table[row][count % 16] = static_cast<int16_t>(v);
    ++count;
  }
  if (count < Sig_Numbers) {
    if (error) *error = Number_File_Error{Number_File_Error::Too_Few, scan.Line(), QString::number(count)};
    return std::nullopt;
  }
  return table;
}

QString Sig_Parse_Reason(const Number_File_Error& e) { return Number_File_Fault(e, Sig_Numbers); }

bool Sig_File_Read(const QString& path, bool check_bytes, Sig_Table* out, QString* why, QString* note) {
  QByteArray text;
  if (!Read_Bounded_File(path, Sig_File_Cap, &text, why, note)) return false;
  Number_File_Error err;
  auto table = Sig_File_Parse(text, check_bytes, &err);
  if (!table) {
    if (why) *why = Sig_Parse_Reason(err);
    return false;
  }
  *out = *table;
  return true;
}

bool Sig_File_Write(const QString& path, const Sig_Table& table, QString* why, QString* note) {
  return Write_Whole_File(path, Sig_File_Text(table), why, note);
}
