/*
 * Turns number-file text into checked values and messages. Number_Scanner splits the bytes into
 * tokens and tracks lines, Integer_Token converts each token, and Scan_Number_File drives both
 * against a Number_Format, calling store for each value and filling a Number_File_Error at the
 * first fault. Load_Number_File reads the file through Read_Bounded_File and hands the text to a
 * parse callback. Number_File_Fault and Shown_Token turn such an error into words.
 */
#include "number_text.h"

#include "data/shared_state.h"
#include "files/whole_file.h"

namespace {
// Only blank, tab, comma, CR and LF separate tokens; any other byte, NUL included, belongs to a
// token.
bool Is_Separator(char ch) {
  return ch == ' ' || ch == '\t' || ch == ',' || ch == '\r' || ch == '\n';
}
constexpr char kEof_Mark = 0x1A;
// A longer token is refused before it is read. toLong still refuses one
// that does not fit a long, which holds 9 digits on systems where it is 32
// bits.
constexpr int kMax_Digits = 18;
}  // namespace

void Put_Number(QByteArray& out, int v) {
  // The sign is written apart from the digits, so -5 gives "-5 " and 5 gives " 5 ".
  out += v < 0 ? "-" : " ";
  out += QByteArray::number(v < 0 ? -static_cast<long>(v) : static_cast<long>(v));
  out += ' ';
}

Number_Scanner::Number_Scanner(const QByteArray& text) : text_(text) {
  // The mark is stepped over once, and the trailing trim below stops at i_, so a text of only a
  // mark and blanks yields no token.
  if (text_.startsWith("\xEF\xBB\xBF")) i_ = 3;
  n_ = static_cast<int>(text_.size());
  while (n_ > i_ && (Is_Separator(text_[n_ - 1]) || text_[n_ - 1] == kEof_Mark)) --n_;
}

bool Number_Scanner::Next(QByteArray* token) {
  while (i_ < n_ && Is_Separator(text_[i_])) {
    const char ch = text_[i_];
    // A CR ends a line only when no LF follows it, so CR LF counts once, at its LF. Because line_
    // moves while separators are skipped, Line() after Next is the token's own line.
    if (ch == '\n' || (ch == '\r' && (i_ + 1 >= n_ || text_[i_ + 1] != '\n'))) ++line_;
    ++i_;
  }
  if (i_ >= n_) return false;
  int j = i_;
  while (j < n_ && !Is_Separator(text_[j])) ++j;
  *token = text_.mid(i_, j - i_);
  i_ = j;
  return true;
}

bool Integer_Token(const QByteArray& tok, long* v) {
  int i = 0;
  if (i < tok.size() && (tok[i] == '-' || tok[i] == '+')) ++i;
  if (i >= tok.size() || tok.size() - i > kMax_Digits) return false;
  for (int j = i; j < tok.size(); ++j)
    if (tok[j] < '0' || tok[j] > '9') return false;
  bool ok = false;
  *v = tok.toLong(&ok, 10);
  return ok;
}

QString Shown_Token(const QByteArray& tok) {
  QString s;
  for (char ch : tok) {
    const auto b = static_cast<unsigned char>(ch);
    const QString shown = b >= 0x20 && b < 0x7F ? QString(QChar(b))
                                                : "\\x" + QString::number(b, 16).toUpper().rightJustified(2, '0');
    // The length is checked before appending, so an escape is never split: with 23 characters
    // shown, a 4-character \xNN ends the text there with the ellipsis.
    if (s.size() + shown.size() > Shown_Token_Chars) return s + QChar(0x2026);
    s += shown;
  }
  return s;
}

QString Number_File_Fault(const Number_File_Error& e, int wanted) {
  const auto words = [](const char* zh, const char* en) {
    return Lang_Pick(QString::fromUtf8(zh), QString::fromUtf8(en));
  };
  switch (e.kind) {
    case Number_File_Error::Not_An_Integer:
      return words("第 %1 行的 \"%2\" 不是整数", "\"%2\" in line %1 is not an integer").arg(e.line).arg(e.token);
    case Number_File_Error::Too_Few:
      return words("文件只有 %1 个数，应有 %2 个", "the file holds only %1 numbers instead of %2")
          .arg(e.token)
          .arg(wanted);
    case Number_File_Error::Too_Many:
      return words("第 %1 行起多于 %2 个数", "more than %2 numbers, from line %1 on").arg(e.line).arg(wanted);
    case Number_File_Error::Not_A_Byte:
      return words("第 %1 行的数值 %2 超出 0..255", "the value %2 in line %1 is outside 0..255")
          .arg(e.line)
          .arg(e.token);
    // Not_16_Bit leaves the switch to share the final return.
    case Number_File_Error::Not_16_Bit:
      break;
  }
  return words("第 %1 行的数值 %2 超出 -32768..32767", "the value %2 in line %1 is outside -32768..32767")
      .arg(e.line)
      .arg(e.token);
}

bool Scan_Number_File(const QByteArray& text, const Number_Format& format,
                      const std::function<void(int p, long v)>& store, Number_File_Error* error) {
  int count = 0;
  Number_Scanner scan(text);
  auto fail = [&](Number_File_Error::Kind k, const QByteArray& tok) {
    if (error) *error = Number_File_Error{k, scan.Line(), Shown_Token(tok)};
    return false;
  };
  QByteArray tok;
  // With read_past_wanted false the loop stops once wanted numbers are stored. Otherwise the next
  // token is still read, and a non-integer there is reported as Not_An_Integer before Too_Many.
  while ((format.read_past_wanted || count < format.wanted) && scan.Next(&tok)) {
    long v = 0;
    if (!Integer_Token(tok, &v)) return fail(Number_File_Error::Not_An_Integer, tok);
    if (count >= format.wanted) return fail(Number_File_Error::Too_Many, tok);
    if (const auto k = format.fault(count, v)) return fail(*k, tok);
    store(count, v);
    ++count;
  }
  if (count < format.wanted) {
    // Too_Few gives the count as its token and the scanner's last line: wanted 3 and text "1 2"
    // give token "2".
    if (error) *error = Number_File_Error{Number_File_Error::Too_Few, scan.Line(), QString::number(count)};
    return false;
  }
  return true;
}

bool Load_Number_File(const QString& path, qint64 cap,
                      const std::function<bool(const QByteArray& text, Number_File_Error* error)>& parse,
                      const std::function<QString(const QString& reason)>& cant_read,
                      const std::function<QString(const Number_File_Error& error)>& refused, QString* why,
                      QString* note, Unfinished_File unfinished) {
  QByteArray text;
  QString reason;
  if (!Read_Bounded_File(path, cap, &text, &reason, note, unfinished)) {
    if (why) *why = cant_read(reason);
    return false;
  }
  Number_File_Error err{};
  // *why is written only on a failure; *note stays as Read_Bounded_File set it either way.
  if (!parse(text, &err)) {
    if (why) *why = refused(err);
    return false;
  }
  return true;
}
