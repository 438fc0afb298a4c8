#include "image_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "files/whole_file.h"
#include "files/number_text.h"


QByteArray Image_File_Text(const Image_Table& image) {
  QByteArray out;
  out.reserve(Image_Rows * 90);
  for (int r = 0; r < Image_Rows; ++r) {
    Put_Number(out, r / 16);
    Put_Number(out, r % 16);
    Put_Number(out, r);
    for (int c = 0; c < 16; ++c) Put_Number(out, image[r][c]);
    out += "\r\n";
  }
  return out;
}

std::optional<Image_Table> Image_File_Parse(const QByteArray& text, Number_File_Error* error) {
  Image_Table table{};
  const int wanted = Image_Rows * Image_File_Fields;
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
    if (count >= wanted) return fail(Number_File_Error::Too_Many, tok);
    const int row = count / Image_File_Fields, field = count % Image_File_Fields;
    if (field >= 3) {
      if (v < 0 || v > 255) return fail(Number_File_Error::Not_A_Byte, tok);
      table[row][field - 3] = static_cast<int16_t>(v);
    }
    ++count;
  }
  if (count < wanted) {
    if (error) *error = Number_File_Error{Number_File_Error::Too_Few, scan.Line(), QString::number(count)};
    return std::nullopt;
  }
  return table;
}

QString Image_Parse_Message(const Number_File_Error& e) {
  const QString fault = Number_File_Fault(e, Image_Rows * Image_File_Fields);
  return Lang_Pick(QString::fromUtf8("文件格式错误（") + fault + QString::fromUtf8("），参数未调入 ！"),
                   "Not a valid parameter file (" + fault + "); nothing was loaded.");
}

bool Image_File_Save(const QString& path, const Image_Table& image, QString* why, QString* note) {
  return Write_Whole_File(path, Image_File_Text(image), why, note);
}

bool Image_File_Load(const QString& path, QString* why, QString* note) {
  // Anything far larger than an image file is not one.
  constexpr qint64 kMaxSize = Largest_File_Text;
  QByteArray text;
  QString reason;
  if (!Read_Bounded_File(path, kMaxSize, &text, &reason, note)) {
    if (why) *why = Lang_Pick(QString::fromUtf8("无法打开文件：") + reason, "Cannot open the file: " + reason);
    return false;
  }
  Number_File_Error err{};
  const auto table = Image_File_Parse(text, &err);
  if (!table) {
    if (why) *why = Image_Parse_Message(err);
    return false;
  }
  for (int r = 0; r < Image_Rows; ++r)
    for (int c = 0; c < 16; ++c) Radio_Image[r][c] = (*table)[r][c];
  return true;
}
