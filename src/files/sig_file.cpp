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
  const Number_Format format{
      Sig_Numbers,
      [check_bytes](int p, long v) -> std::optional<Number_File_Error::Kind> {
        if (v < -32768 || v > 32767) return Number_File_Error::Not_16_Bit;
        const int line = p / 16;
        if (check_bytes && line >= Sig_Load_First && line <= Sig_Load_Last && (v < 0 || v > 255))
          return Number_File_Error::Not_A_Byte;
        return std::nullopt;
      },
      false};  // numbers after the 4096th are not read
  const auto store = [&table](int p, long v) { table[p / 16][p % 16] = static_cast<int16_t>(v); };
  if (!Scan_Number_File(text, format, store, error)) return std::nullopt;
  return table;
}

QString Sig_Parse_Reason(const Number_File_Error& e) { return Number_File_Fault(e, Sig_Numbers); }

bool Sig_File_Read(const QString& path, bool check_bytes, Sig_Table* out, QString* why, QString* note) {
  std::optional<Sig_Table> table;
  const auto parse = [&table, check_bytes](const QByteArray& text, Number_File_Error* err) {
    table = Sig_File_Parse(text, check_bytes, err);
    return table.has_value();
  };
  const auto as_read = [](const QString& reason) { return reason; };
  // Taken in, with a note, where a save left it unfinished and its earlier
  // text cannot be put back: the signalling save reads the file it replaces
  // (its later lines survive the save), so a refusal here would refuse
  // every save of the file too, and shut the user out of it for good.
  if (!Load_Number_File(path, Sig_File_Cap, parse, as_read, Sig_Parse_Reason, why, note,
                        Unfinished_File::Take_With_Note))
    return false;
  *out = *table;
  return true;
}

bool Sig_File_Write(const QString& path, const Sig_Table& table, QString* why, QString* note) {
  return Write_Whole_File(path, Sig_File_Text(table), why, note);
}
