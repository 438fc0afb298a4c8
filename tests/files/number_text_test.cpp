/*
 * Tests the helpers the three number file formats share. Number_Scanner splits bytes into tokens
 * and tracks line numbers. Integer_Token takes only an optional sign and digits, and Put_Number
 * writes the file's number form. Shown_Token escapes and shortens a token for messages, and
 * Number_File_Fault words each error kind in both languages.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/shared_state.h"
#include "files/number_text.h"

TEST(NumberScanner, TokensAndLinesWhateverTheSeparators) {
  static const char raw[] = "\xEF\xBB\xBF 1,2\t3\r\n4\n5\r6 \r\n\x1A\x1A\r\n";
  // sizeof raw - 1 drops the string's terminating NUL.
  const QByteArray text(raw, sizeof raw - 1);
  Number_Scanner scan(text);
  QByteArray tok;
  std::vector<std::pair<QByteArray, int>> got;
  while (scan.Next(&tok)) got.push_back({tok, scan.Line()});
  const std::vector<std::pair<QByteArray, int>> want{{"1", 1}, {"2", 1}, {"3", 1},
                                                      {"4", 2}, {"5", 3}, {"6", 4}};
  EXPECT_EQ(got, want);
}

TEST(NumberScanner, AnEndMarkInsideTheTextIsAToken) {
  // An end-of-file mark between numbers is returned as a token of its own.
  Number_Scanner scan(QByteArray("1 \x1A 2"));
  QByteArray tok;
  ASSERT_TRUE(scan.Next(&tok));
  ASSERT_TRUE(scan.Next(&tok));
  EXPECT_EQ(tok, "\x1A");
  EXPECT_EQ(Shown_Token(tok), "\\x1A");
}

TEST(IntegerToken, OnlySignAndDigits) {
  struct Case {
    QByteArray tok;
    bool ok;
    long v;
  } cases[] = {
      {"0", true, 0},        {"255", true, 255},  {"-1", true, -1},     {"+7", true, 7},
      {"007", true, 7},      {"", false, 0},      {"-", false, 0},      {"3.7", false, 0},
      {"x", false, 0},       {"1e3", false, 0},   {QByteArray("3\0" "7", 3), false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // Preset to -99; the value is checked only when the token is accepted.
    long v = -99;
    EXPECT_EQ(Integer_Token(c.tok, &v), c.ok) << c.tok.toStdString();
    if (c.ok) {
      EXPECT_EQ(v, c.v) << c.tok.toStdString();
    }
  }
}

TEST(PutNumber, TheFilesNumberForm) {
  QByteArray out;
  Put_Number(out, 12);
  Put_Number(out, -3);
  Put_Number(out, 0);
  // A positive number or zero is written with a space on each side, and a negative one puts its
  // sign where the leading space would be. So " 12 " + "-3 " + " 0 " gives " 12 -3  0 ".
  EXPECT_EQ(out, " 12 -3  0 ");
}

// A long token is cut with an ellipsis, never inside the \xNN of a byte,
// so that the message it stands in keeps its closing quote in view.
TEST(ShownToken, ALongTokenIsCutWithAnEllipsis) {
  // A token of exactly Shown_Token_Chars stays whole, and one more byte brings the ellipsis. A
  // byte shown as a four-character escape is never split, so NULs give Shown_Token_Chars / 4
  // escapes. After "abc" the escapes fill (Shown_Token_Chars - 3) / 4.
  const QString ellipsis(QChar(0x2026));
  struct Case {
    QByteArray tok;
    QString shown;
  } cases[] = {
      {QByteArray(Shown_Token_Chars, '7'), QString(Shown_Token_Chars, '7')},
      {QByteArray(Shown_Token_Chars + 1, '7'), QString(Shown_Token_Chars, '7') + ellipsis},
      {QByteArray(4096, '\0'), QString("\\x00").repeated(Shown_Token_Chars / 4) + ellipsis},
      {"abc" + QByteArray(100, '\x01'), "abc" + QString("\\x01").repeated((Shown_Token_Chars - 3) / 4) + ellipsis},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown_Token(c.tok).toStdString(), c.shown.toStdString()) << c.tok.size();
}

// One wording for each fault, whichever of the three formats refuses the
// file, in both languages.
TEST(NumberFileFault, OneWordingForEachFault) {
  using E = Number_File_Error;
  // wanted is the number count the format needs, used in the Too_Few and Too_Many wording.
  struct Case { E error; int wanted; const char* en; const char* zh; } const cases[] = {
      {{E::Not_An_Integer, 3, "1.5"}, 512, "\"1.5\" in line 3 is not an integer", "第 3 行的 \"1.5\" 不是整数"},
      {{E::Too_Few, 7, "511"}, 512, "the file holds only 511 numbers instead of 512", "文件只有 511 个数，应有 512 个"},
      {{E::Too_Many, 33, "5"}, 512, "more than 512 numbers, from line 33 on", "第 33 行起多于 512 个数"},
      {{E::Not_A_Byte, 71, "256"}, 4096, "the value 256 in line 71 is outside 0..255", "第 71 行的数值 256 超出 0..255"},
      {{E::Not_16_Bit, 1, "40000"}, 4096, "the value 40000 in line 1 is outside -32768..32767",
       "第 1 行的数值 40000 超出 -32768..32767"},
  };
  // Lang_Flag is saved and restored so later tests keep their language.
  const int16_t saved = Lang_Flag;
  for (const auto& c : cases) {
    Lang_Flag = 0;
    EXPECT_EQ(Number_File_Fault(c.error, c.wanted).toStdString(), c.en);
    Lang_Flag = -1;
    EXPECT_EQ(Number_File_Fault(c.error, c.wanted).toStdString(), c.zh);
  }
  Lang_Flag = saved;
}
