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
  // Each row's three position numbers are any whole numbers; its 16 data values are bytes.
  const auto data = [](int p) { return p % Image_File_Fields >= 3; };
  const Number_Format format{Image_Rows * Image_File_Fields,
                             [data](int p, long v) -> std::optional<Number_File_Error::Kind> {
                               if (data(p) && (v < 0 || v > 255)) return Number_File_Error::Not_A_Byte;
                               return std::nullopt;
                             }};
  const auto store = [&table, data](int p, long v) {
    if (data(p)) table[p / Image_File_Fields][p % Image_File_Fields - 3] = static_cast<int16_t>(v);
  };
  if (!Scan_Number_File(text, format, store, error)) return std::nullopt;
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
  std::optional<Image_Table> table;
  const auto parse = [&table](const QByteArray& text, Number_File_Error* err) {
    table = Image_File_Parse(text, err);
    return table.has_value();
  };
  const auto cant_read = [](const QString& reason) {
    return Lang_Pick(QString::fromUtf8("无法打开文件：") + reason, "Cannot open the file: " + reason);
  };
  // Anything far larger than an image file is not one. A file a save left
  // unfinished, whose earlier text cannot be put back, is refused: its
  // numbers may be partly a text nobody saved whole (even a number made of
  // the digits of two), and the image goes to the radio. A save over it
  // replaces it, so nobody is shut out of the file.
  if (!Load_Number_File(path, Largest_File_Text, parse, cant_read, Image_Parse_Message, why, note,
                        Unfinished_File::Refuse))
    return false;
  for (int r = 0; r < Image_Rows; ++r)
    for (int c = 0; c < 16; ++c) Radio_Image[r][c] = (*table)[r][c];
  return true;
}
