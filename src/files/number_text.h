#pragma once
// The text of the program's number files (image, alignment and signalling
// files): whole numbers separated by blanks, tabs, commas and line ends.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "files/whole_file.h"

// Appends one number as the files hold it: a blank or a minus sign, the
// digits, a blank.
void Put_Number(QByteArray& out, int v);

// Splits a number file into its tokens, counting lines as it goes (CR LF,
// a lone CR and a lone LF each end one line). A UTF-8 byte-order mark in
// front is skipped; blanks, line ends and end-of-file marks (0x1A, which old
// editors append) at the end are no tokens.
class Number_Scanner {
public:
  explicit Number_Scanner(const QByteArray& text);
  // The next token; false at the end.
  bool Next(QByteArray* token);
  // The line of the last token (1-based); at the end, the last line.
  int Line() const { return line_; }

private:
  const QByteArray text_;  // shared, not copied
  int i_ = 0;
  int n_ = 0;
  int line_ = 1;
};

// An optional sign and decimal digits, nothing else (a NUL or a stray
// character inside a token makes it no number).
bool Integer_Token(const QByteArray& tok, long* v);

// The most characters a shown token takes, its ellipsis not counted: a
// token is one word the message box cannot break, and the whole message
// has to fit.
constexpr int Shown_Token_Chars = 24;

// A token as a message shows it: printable ASCII as it is, every other byte
// as \xNN; a longer one is cut (never inside an \xNN) and ends in "…".
QString Shown_Token(const QByteArray& tok);

// Why a number file was refused, whichever of the program's three number
// files it is (image, alignment, signalling).
struct Number_File_Error {
  enum Kind {
    Not_An_Integer,  // a token that is no whole number
    Too_Few,         // fewer numbers than the format holds
    Too_Many,        // more numbers than the format holds, from `line` on
    Not_A_Byte,      // a value outside 0..255 where the format holds bytes
    Not_16_Bit,      // a value outside -32768..32767
  } kind = Not_An_Integer;
  int line = 0;   // 1-based line of the offending number (0 when none)
  QString token;  // the offending text (Too_Few: how many numbers there were)
};

// The words of a refusal, in the current language: one wording for each
// fault, the same in the three formats. `wanted`: how many numbers the
// format holds.
QString Number_File_Fault(const Number_File_Error& e, int wanted);

// What a number file's format asks of its numbers: how many it holds, the
// rule each number must keep at its place, and whether numbers after them
// are refused (Too_Many) or not read at all.
struct Number_Format {
  int wanted;
  // The fault of value v at place p (0-based), if it has one.
  std::function<std::optional<Number_File_Error::Kind>(int p, long v)> fault;
  bool read_past_wanted = true;  // false: the numbers after `wanted` are not read
};

// The one scanning loop of the three number files: every token must be a
// whole number, no more than `wanted` of them (unless those after are not
// read), each keeping the format's rule; store(p, v) takes each in turn.
// False, with the first fault in *error, for anything else; what store took
// by then is to be thrown away.
bool Scan_Number_File(const QByteArray& text, const Number_Format& format,
                      const std::function<void(int p, long v)>& store, Number_File_Error* error);

// The one load of the three number files: the file read whole (at most cap
// bytes, Read_Bounded_File) and handed to parse, which gives false with the
// fault for a refused text. *why then says so: cant_read(reason) for a file
// that could not be read, refused(fault) for a refused text. *note as
// Read_Bounded_File gives it, whatever the file holds; a file a save left
// unfinished as unfinished says (Read_Bounded_File).
bool Load_Number_File(const QString& path, qint64 cap,
                      const std::function<bool(const QByteArray& text, Number_File_Error* error)>& parse,
                      const std::function<QString(const QString& reason)>& cant_read,
                      const std::function<QString(const Number_File_Error& error)>& refused, QString* why,
                      QString* note, Unfinished_File unfinished);
