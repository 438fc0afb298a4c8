/*
 * Implements the alignment editor's field rules without any widget. It parses and checks value-box
 * text and maps a family, band and page to an Adj_Image row. It checks band limits and encodes
 * them as three decimal digits, and it centres and codes passwords. The Adj_* accessors put bounds
 * checks on band, page, cell and password start around every read and write of Adj_Image and
 * Adj_Default. A bad place reads as 0 or empty and writes nothing. Value_Row indexes Sql_Rows, so
 * Adj_DefaultFill must have run first.
 */
#include "editors/alignment/adj_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/freq_codec.h"
#include "data/titles.h"

namespace {
// Blanks at both ends removed (only blanks: a box holds no other white space).
QString Trim_Blanks(const QString& t) {
  // Two indexes move in from the ends. For "  12 ", a stops at 2 and b at 4, giving "12". An
  // all-blank text makes a equal b and returns the empty text.
  int a = 0, b = static_cast<int>(t.size());
  while (a < b && t[a] == ' ') ++a;
  while (b > a && t[b - 1] == ' ') --b;
  return t.mid(a, b - a);
}

bool Is_Byte(int v) { return v >= 0 && v <= 255; }
}  // namespace

// ---- value boxes --------------------------------------------------------------

const Adj_Family_Info& Family_Info(Adj_Family f) {
  static const Adj_Family_Info kTx{Adj_Power_Max, " 输入数字范围为 0 - 63 ！"};
  static const Adj_Family_Info kLevel{Adj_Sql_Level_Max, " 输入数字范围为 0 - 100 ！"};
  static const Adj_Family_Info kOffset{Adj_Sql_Comp_Max, " 输入数字范围为 0 - 10 ！"};
  // Any family other than the first two, Sql_Offset included, falls through to the 0..10 info.
  switch (f) {
    case Adj_Family::Tx_Power: return kTx;
    case Adj_Family::Sql_Level: return kLevel;
    case Adj_Family::Sql_Offset: break;
  }
  return kOffset;
}

int Value_Of(const QString& text) {
  const QString t = Trim_Blanks(text);
  long long v = 0;
  for (const QChar ch : t) {
    // Reading stops at the first non-digit, so "12a3" gives 12.
    if (ch < '0' || ch > '9') break;
    // Capping at INT_MAX on each step keeps v from overflowing: a long run of digits stays at
    // 2147483647 instead of wrapping.
    v = std::min<long long>(v * 10 + (ch.unicode() - '0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(v);
}

Value_Verdict Value_Check(const QString& text, int max) {
  const QString t = Trim_Blanks(text);
  for (const QChar ch : t)
    if (ch < '0' || ch > '9') return Value_Verdict::Bad_Char;
  // An empty or all-blank box passes as Ok and stands for 0.
  return Value_Of(t) > max ? Value_Verdict::Out_Of_Range : Value_Verdict::Ok;
}

int Value_Restore(int factory, int max) { return std::clamp(factory, 0, max); }

int Value_Row(Adj_Family f, int band, int page) {
  switch (f) {
    // Page 0 selects the high-power rows (0..3) and page 1 the low-power rows (4..7). For example,
    // page 1 with band 2 gives row 6.
    case Adj_Family::Tx_Power: return 4 * page + band;
    case Adj_Family::Sql_Level: return Sql_Rows[band];
    case Adj_Family::Sql_Offset: break;
  }
  // Squelch offsets use the second half of Sql_Rows; with the default map, band 0 gives row 9.
  return Sql_Rows[4 + band];
}

// ---- band limits --------------------------------------------------------------

bool Limit_Key_Refused(const QString& text) { return Trim_Blanks(text).size() >= Limit_Box_Chars; }

double Limit_Number(const QString& text) { return Typed_Val(text); }

Limit_Verdict Upper_Check(double h, double l, int fmin, int fmax) {
  // The above-max test comes first, so an h that is both above fmax and below l reports
  // Upper_Above_Max.
  if (h > fmax) return Limit_Verdict::Upper_Above_Max;
  if (l > h || h < fmin) return Limit_Verdict::Upper_Below_Lower;
  return Limit_Verdict::Ok;
}

Limit_Verdict Lower_Check(double l, double h, int fmin, int fmax) {
  // The below-min test comes first, mirroring Upper_Check.
  if (l < fmin) return Limit_Verdict::Lower_Below_Min;
  if (h < l || l > fmax) return Limit_Verdict::Lower_Above_Upper;
  return Limit_Verdict::Ok;
}

QString Limit_Message(Limit_Verdict v) {
  switch (v) {
    case Limit_Verdict::Upper_Above_Max:
      return Lang_Pick("上限频率不可大于该频段最大工作频率",
                       "Receive frequency of upper limit can't more than the highest of work frequency. ");
    case Limit_Verdict::Upper_Below_Lower:
      return Lang_Pick("上限频率不可小于该频段下限频率",
                       "Receive frequency of lower limit can't more than receive frequency of upper limit.");
    case Limit_Verdict::Lower_Below_Min:
      return Lang_Pick("下限频率不可小于该频段最低工作频率",
                       "Receive frequency of lower limit can't less than the lowest of work frequency. ");
    case Limit_Verdict::Lower_Above_Upper:
      return Lang_Pick("下限频率不可大于该频段上限频率",
                       "Receive frequency of lower limit can't more than receive frequency of upper limit.");
    case Limit_Verdict::Ok: break;
  }
  return QString();
}

QString Limit_Title() { return Prompt_Title_Upper.Get(); }

std::optional<std::array<int16_t, 3>> Limit_Digits(double v, int fmin, int fmax) {
  // NaN and infinities fail isfinite and are refused before the floor. For example, 145.7 with
  // bounds 130..179 gives 145, stored as {1,4,5}.
  if (!std::isfinite(v) || v < fmin || v > fmax) return std::nullopt;
  const int whole = static_cast<int>(std::floor(v));
  if (whole < 0 || whole > 999) return std::nullopt;  // never, for bounds of three digits
  return std::array<int16_t, 3>{static_cast<int16_t>(whole / 100),
                                static_cast<int16_t>(whole / 10 % 10),
                                static_cast<int16_t>(whole % 10)};
}

QString Limit_Text(int d0, int d1, int d2) {
  // Cells are int16_t, so a cell outside 0..255 empties the whole text instead of showing a
  // computed number. For example, {1,3,6} shows " 136".
  if (!Is_Byte(d0) || !Is_Byte(d1) || !Is_Byte(d2)) return QString();
  return " " + QString::number(100 * d0 + 10 * d1 + d2);
}

// ---- passwords ----------------------------------------------------------------

void Password_Store(Image_Row& row, int first, const QString& text) {
  // Blanking all six cells first leaves the cells around a short password holding 32.
  for (int k = 0; k < Pass_Len; ++k) row[first + k] = ' ';
  const QString s = Trim_Blanks(text);
  int n = static_cast<int>(s.size()), p = 0;
  if (n >= Pass_Len)
    n = Pass_Len;
  else
    p = (Pass_Len - n) / 2;
  for (int i = 0; i < n; ++i) {
    // A blank inside the text becomes the empty text, which Asc_Allowed codes as Asc_Refused.
    const QString ch = s[i] == ' ' ? QString() : QString(s[i]);
    row[first + p + i] = Asc_Allowed(ch);
  }
}

QString Password_Text(const Image_Row& row, int first) {
  QString text;
  for (int k = 0; k < Pass_Len; ++k) {
    const int code = row[first + k];
    // Trimming the text so far before each append drops leading blanks and any blank that another
    // character follows. For example, cells ' ','A',' ','B' read as "AB".
    text = Trim_Blanks(text) + (Is_Byte(code) ? Chr_Allowed(static_cast<uint8_t>(code)) : QString());
  }
  return text;
}

// ---- the records of the alignment image -----------------------------------------

namespace {
bool In(int v, int first, int last) { return v >= first && v <= last; }

// The row of a value box, or -1 when it has none.
int Value_Row_Of(Adj_Family f, int band, int page, int i) {
  // The band is checked before Value_Row, so Sql_Rows is indexed only with bands 0..3.
  if (!In(band, 0, Adj_Bands - 1) || !In(page, 0, 4) || !In(i, 0, 15)) return -1;
  const int r = Value_Row(f, band, page);
  // The row itself is checked against 0..31 because it comes from Sql_Rows or from the page
  // arithmetic.
  return In(r, 0, Adj_Area_Rows - 1) ? r : -1;
}

bool Limit_Place(int band, int first) {
  return In(band, 0, Adj_Bands - 1) && (first == Adj_Limit_Low || first == Adj_Limit_High);
}

bool Password_Place(int first) { return first == Pass_User || first == Pass_Super; }
}  // namespace

bool Adj_Value_Cell(Adj_Family f, int band, int page, int i) { return Value_Row_Of(f, band, page, i) >= 0; }

int16_t Adj_Value(Adj_Family f, int band, int page, int i) {
  const int r = Value_Row_Of(f, band, page, i);
  return r < 0 ? int16_t{0} : Adj_Image[r][i];
}

int16_t Adj_Value_Factory(Adj_Family f, int band, int page, int i) {
  const int r = Value_Row_Of(f, band, page, i);
  return r < 0 ? int16_t{0} : Adj_Default[r][i];
}

bool Adj_Value_Store(Adj_Family f, int band, int page, int i, const QString& text) {
  const int r = Value_Row_Of(f, band, page, i);
  if (r < 0) return false;
  // Stores the leading-digit value capped at the family's max. Text that starts with no digit
  // stores 0 and is not refused here.
  Adj_Image[r][i] = static_cast<int16_t>(std::min(Value_Of(text), Family_Info(f).max));
  return true;
}

int16_t Adj_Setting(int cell) { return In(cell, 0, 15) ? Adj_Image[Adj_Setting_Row][cell] : int16_t{0}; }

bool Adj_Setting_Pick(int cell, int index) {
  // A list index of -1 (nothing picked) is rejected, so the stored setting is kept.
  if (!In(cell, 0, 15) || index < 0) return false;
  Adj_Image[Adj_Setting_Row][cell] = static_cast<int16_t>(index);
  return true;
}

QString Adj_Limit_Shown(int band, int first) {
  if (!Limit_Place(band, first)) return QString();
  const Image_Row& row = Adj_Image[Adj_Limit_Row + band];
  return Limit_Text(row[first], row[first + 1], row[first + 2]);
}

bool Adj_Limit_Put(int band, int first, const std::array<int16_t, 3>& digits) {
  if (!Limit_Place(band, first)) return false;
  for (int j = 0; j < 3; ++j) Adj_Image[Adj_Limit_Row + band][first + j] = digits[j];
  return true;
}

bool Adj_Band_Tx(int band) {
  // Any cell value of 1 or more counts as allowed; the factory value is 1.
  return In(band, 0, Adj_Bands - 1) && Adj_Image[Adj_Limit_Row + band][Adj_Tx_Allowed] >= 1;
}

bool Adj_Band_Tx_Put(int band, int value) {
  if (!In(band, 0, Adj_Bands - 1)) return false;
  Adj_Image[Adj_Limit_Row + band][Adj_Tx_Allowed] = static_cast<int16_t>(value);
  return true;
}

std::optional<QString> Adj_Password_Shown(int first) {
  if (!Password_Place(first)) return std::nullopt;
  for (int k = 0; k < Pass_Len; ++k)
    if (!Is_Byte(Adj_Image[Pass_Row][first + k])) return std::nullopt;
  return Password_Text(Adj_Image[Pass_Row], first);
}

bool Adj_Password_Store(int first, const QString& text) {
  if (!Password_Place(first)) return false;
  Password_Store(Adj_Image[Pass_Row], first, text);
  return true;
}
