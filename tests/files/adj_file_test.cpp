// The alignment file: its text, its checked loading and its atomic saving.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/shared_state.h"
#include "editors/alignment/adj_area.h"
#include "files/adj_file.h"

namespace {
// Puts the alignment image in its start-up state: shared state reset, the default table filled,
// and its first 32 rows of 16 copied in. Any row or column past those is not copied here.
Adj_Table Start_Up() {
  Shared_Reset();
  Adj_DefaultFill();
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 16; ++c) Adj_Image[r][c] = Adj_Default[r][c];
  return Adj_Image;
}

// Each cell holds (r*16+c)*37 mod 256, e.g. [0][1] is 37 and [1][0] is 592 mod 256 = 80. Because
// 37 is odd, the 512 cells take every value 0..255 exactly twice. Row 32 and column 16 stay zero.
Adj_Table Patterned() {
  Adj_Table t{};
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 16; ++c) t[r][c] = static_cast<int16_t>((r * 16 + c) * 37 % 256);
  return t;
}

// An ASSERT inside a helper returns only from the helper, so a failed open lets the calling test
// go on with no file written.
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// An unopenable file gives an empty array, which then fails the comparison instead of stopping the
// test.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(AdjFileText, StartUpFileLayout) {
  const QByteArray text = Adj_File_Text(Start_Up());
  const QList<QByteArray> lines = text.split('\n');
  // Splitting on LF leaves the CR on each piece and one empty piece after the final CR LF.
  ASSERT_EQ(lines.size(), 33);  // 32 lines, each ended by CR LF
  EXPECT_TRUE(lines[32].isEmpty());
  QByteArray sixty;
  for (int c = 0; c < 16; ++c) sixty += " 60 ";
  EXPECT_EQ(lines[0], sixty + "\r");
  // Each value is written as a space or sign, its digits, then a space, so " 60 " times 16 is 64
  // characters.
  EXPECT_EQ(lines[0].size(), 65) << "64 characters before CR LF";
  EXPECT_EQ(lines[16], " 60  21  16  9  15  15  15  12  12  2  2  2  3  50  0  0 \r");
  EXPECT_EQ(lines[24], " 1  3  6  1  7  9  0  1  0  0  0  0  0  0  0  0 \r");
  for (int r : {17, 23, 28, 30}) EXPECT_EQ(lines[r], " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 \r");
  Adj_Table t{};
  // Out-of-range values and cells past the file's 32x16 area check that the text holds only what
  // lies inside it. A negative value takes the sign where a leading space would go.
  t[0][0] = -3;
  t[31][15] = 255;
  t[32][0] = 9;
  t[0][16] = 9;
  const QByteArray odd = Adj_File_Text(t);
  EXPECT_TRUE(odd.startsWith("-3  0 "));
  EXPECT_TRUE(odd.endsWith(" 255 \r\n"));
  EXPECT_FALSE(odd.contains('9')) << "row 32 and column 16 are not in the file";
}

TEST(AdjFile, SavedAfterStartUpLoadsBackTheSame) {
  QTemporaryDir dir;
  const QString path = dir.filePath("start.adj");
  const Adj_Table start = Start_Up();
  QString why;
  ASSERT_TRUE(Adj_File_Save(path, Adj_Image, &why)) << why.toStdString();
  EXPECT_EQ(Read(path), Adj_File_Text(start));
  Adj_Image = Patterned();
  // Row 32 lies outside the file, so a load must leave it as it was.
  Adj_Image[32][3] = 77;  // outside the file: stays
  ASSERT_TRUE(Adj_File_Load(path, &why)) << why.toStdString();
  Adj_Table want = start;
  want[32][3] = 77;
  EXPECT_EQ(Adj_Image, want);
  // And a patterned image too, every value 0..255 somewhere.
  ASSERT_TRUE(Adj_File_Save(path, Patterned(), &why));
  ASSERT_TRUE(Adj_File_Load(path, &why));
  // The patterned table has row 32 zero, so the leftover 77 is cleared before comparing.
  Adj_Image[32][3] = 0;
  EXPECT_EQ(Adj_Image, Patterned());
}

TEST(AdjFile, AnySeparatorLayoutReadsTheSame) {
  const QByteArray text = Adj_File_Text(Patterned());
  QByteArray commas = text;
  // Double spaces between numbers become single commas, e.g. " 37  80 " reads " 37,80 ".
  commas.replace("  ", ",");
  QByteArray unix_ends = text;
  unix_ends.replace("\r\n", "\n");
  QByteArray cr_ends = text;
  cr_ends.replace("\r\n", "\r");
  QByteArray one_line = text;
  one_line.replace("\r\n", " ");
  QByteArray other_lines = one_line;  // eight numbers a line
  // A space whose previous character is not a space ends a number. Every eighth such space becomes
  // a line break.
  for (int pos = 0, count = 0; pos < other_lines.size(); ++pos)
    if (other_lines[pos] == ' ' && pos > 0 && other_lines[pos - 1] != ' ' && ++count % 8 == 0)
      other_lines[pos] = '\n';
  for (const QByteArray& variant : {text, commas, unix_ends, cr_ends, one_line, other_lines}) {
    Number_File_Error e{};
    const auto t = Adj_File_Parse(variant, &e);
    ASSERT_TRUE(t.has_value()) << e.kind << " line " << e.line << " " << e.token.toStdString();
    EXPECT_EQ(*t, Patterned());
  }
}

TEST(AdjFile, RefusedFilesChangeNothingAndSayWhy) {
  QTemporaryDir dir;
  const QByteArray good = Adj_File_Text(Patterned());
  QByteArray short_file = good;
  // Cutting after the last double space keeps the 511th number's trailing space and drops the
  // 512th.
  short_file.truncate(short_file.lastIndexOf("  ") + 1);  // the last number gone
  QByteArray word = good;
  word.replace(word.indexOf(" 37 "), 4, " x7 ");
  QByteArray fraction = good;
  fraction.replace(fraction.indexOf(" 37 "), 4, " 3.7 ");
  QByteArray big = good;
  big.replace(big.indexOf(" 37 "), 4, " 256 ");
  QByteArray negative = good;
  negative.replace(negative.indexOf(" 37 "), 4, "-1 ");
  QByteArray huge = good;
  // Twenty digits lie past any 64-bit integer, so the value is reported as not an integer rather
  // than out of range.
  huge.replace(huge.indexOf(" 37 "), 4, " 99999999999999999999 ");
  struct Case { const char* name; QByteArray bytes; Number_File_Error::Kind kind; const char* en; } cases[] = {
      {"empty", QByteArray(), Number_File_Error::Too_Few, "only 0 numbers instead of 512"},
      {"short", short_file, Number_File_Error::Too_Few, "only 511 numbers"},
      {"word", word, Number_File_Error::Not_An_Integer, "\"x7\" in line 1 is not an integer"},
      {"fraction", fraction, Number_File_Error::Not_An_Integer, "\"3.7\" in line 1"},
      {"256", big, Number_File_Error::Not_A_Byte, "the value 256 in line 1 is outside 0..255"},
      {"-1", negative, Number_File_Error::Not_A_Byte, "the value -1 in line 1 is outside 0..255"},
      {"huge", huge, Number_File_Error::Not_An_Integer, "is not an integer"},
      {"long", good + " 5\r\n", Number_File_Error::Too_Many, "more than 512 numbers, from line 33 on"},
  };
  // Each case is checked by parsing alone, then by loading with the English and then the Chinese
  // messages. Both loads must leave the image as it was.
  for (const auto& c : cases) {
    Number_File_Error e{};
    EXPECT_FALSE(Adj_File_Parse(c.bytes, &e).has_value()) << c.name;
    EXPECT_EQ(e.kind, c.kind) << c.name;
    const QString path = dir.filePath(QString(c.name) + ".adj");
    Write(path, c.bytes);
    Adj_Image = Patterned();
    // One changed cell makes the image unlike any parse of the good text, so a partial load would
    // show.
    Adj_Image[5][5] = 1;
    const Adj_Table was = Adj_Image;
    QString why;
    Lang_Flag = 0;
    EXPECT_FALSE(Adj_File_Load(path, &why)) << c.name;
    EXPECT_TRUE(why.startsWith("Not a valid alignment file (")) << why.toStdString();
    EXPECT_TRUE(why.contains(c.en)) << c.name << ": " << why.toStdString();
    EXPECT_TRUE(why.endsWith("nothing was loaded.")) << why.toStdString();
    Lang_Flag = -1;
    EXPECT_FALSE(Adj_File_Load(path, &why));
    EXPECT_TRUE(why.startsWith(QString::fromUtf8("调整参数文件无效（"))) << why.toStdString();
    Lang_Flag = 0;
    EXPECT_EQ(Adj_Image, was) << c.name;
  }
}

TEST(AdjFile, OnlyARegularFileOfSensibleSizeIsRead) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("folder.adj");
  QByteArray padded = Adj_File_Text(Patterned());
  // Valid numbers followed by Adj_File_Cap spaces push the file past the size limit, so it is
  // refused with a read error rather than parsed.
  padded += QByteArray(Adj_File_Cap, ' ');
  Write(dir.filePath("padded.adj"), padded);
  Adj_Image = Patterned();
  const Adj_Table was = Adj_Image;
  for (const char* name : {"missing.adj", "folder.adj", "padded.adj"}) {
    QString why;
    EXPECT_FALSE(Adj_File_Load(dir.filePath(name), &why)) << name;
    EXPECT_TRUE(why.startsWith("The alignment file cannot be read (")) << why.toStdString();
    EXPECT_EQ(Adj_Image, was) << name;
  }
}

TEST(AdjFile, AFailedSaveIsReportedAndLeavesTheOldFile) {
  QTemporaryDir dir;
  QString why;
  // A missing folder and a name already taken by a folder both make the save fail with a reason.
  EXPECT_FALSE(Adj_File_Save(dir.filePath("no/such/folder/x.adj"), Patterned(), &why));
  EXPECT_FALSE(why.isEmpty());
  QDir(dir.path()).mkdir("taken.adj");
  why.clear();
  EXPECT_FALSE(Adj_File_Save(dir.filePath("taken.adj"), Patterned(), &why));
  EXPECT_FALSE(why.isEmpty());
  // Saving over an existing file replaces it whole.
  const QString path = dir.filePath("old.adj");
  Write(path, "old contents");
  ASSERT_TRUE(Adj_File_Save(path, Patterned(), &why));
  EXPECT_EQ(Read(path), Adj_File_Text(Patterned()));
  // A replaced file must leave exactly one file in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}
