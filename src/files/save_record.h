#pragma once
// The record of a save into the file itself, and the note that tells that
// records were settled: what they hold, how they are written, and when one
// found beside a file may be trusted. See docs/saving.md.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QByteArray>
#include <QList>
#include <optional>
#include <sys/stat.h>

#include "files/file_attributes.h"

// What tells one file from another that later got its inode number. Zero
// where the system does not tell it.
struct File_Identity {
  quint64 device = 0, inode = 0;
  quint64 birth_sec = 0, birth_nsec = 0;
  quint64 generation = 0;
  bool operator==(const File_Identity&) const = default;
};

// The identity of the file open as fd, with the status st.
File_Identity Identity_Of(int fd, const struct stat& st);

// The bytes of a record's nonce: random, so that a note can name one record
// and no other, ever.
constexpr qsizetype Nonce_Size = 16;

struct Save_Record {
  QByteArray file;  // the file's name in its folder, as the save was given it
  File_Identity id;
  QByteArray old_text, new_text;
  QByteArray nonce = {};  // Nonce_Size bytes; Record_Bytes draws one when empty
};

// Its bytes: a mark, the identity, the nonce, the SHA-256 of each text, the
// lengths of the name and of the two texts (each number in 8 bytes, least
// significant first), the SHA-256 of all of that (the head); then the name
// and the two texts. A record cut short is not whole: its lengths and its
// size disagree.
QByteArray Record_Bytes(const Save_Record& r);

// What a record's head tells; size is the record's own, on the disk.
struct Record_Head {
  File_Identity id;
  QByteArray nonce, old_sum, new_sum;
  QByteArray sum;  // of the head's bytes before it: what a mark names the record by
  quint64 name_size = 0, old_size = 0, new_size = 0;
  qint64 size = 0;
  bool whole = false;
};

// The mark a save into the file itself sets on the file (as the extended
// attribute Save_Mark_Attribute) while it writes: the sum of its record's
// head and the user who made the record. Only a user who may write the file
// can set it, and every later save into the file changes it; a record
// applies only while the file still names it. See docs/saving.md.
struct Save_Mark {
  QByteArray head_sum;
  uid_t maker = 0;
  bool operator==(const Save_Mark&) const = default;
};

// The head sum of a record's bytes (as Record_Bytes made them).
QByteArray Record_Head_Sum(const QByteArray& record);

// A mark's bytes: the head sum, then the maker's uid in 8 bytes, least
// significant first; and back. Nothing from bytes of another length.
QByteArray Mark_Bytes(const Save_Mark& m);
std::optional<Save_Mark> Mark_Of(const QByteArray& bytes);

// A note beside the file: the records of the file (by their nonces) that
// are settled, whatever the file holds later. Made by a save into the file
// that could not remove them.
struct Settled_Note {
  File_Identity id;
  QList<QByteArray> nonces;
};

// Its bytes: a mark, the identity, the number of nonces, the nonces, and the
// SHA-256 of all of that.
QByteArray Note_Bytes(const Settled_Note& n);

// A temporary beside the file that may be trusted for the file that
// writers judge: a regular file owned by the reader, by a user who could
// have written the file, or by the maker a mark names (mark, where given),
// and writable by its owner alone. All that is
// judged on the open descriptor before a byte of it is read. Either a
// record (its head read; whole only where its sum is good and its lengths
// agree with its size) or a note (its head read).
struct Trusted_Temporary {
  struct stat st {};
  std::optional<Record_Head> record;
  std::optional<File_Identity> note;  // the file a note is of
  qint64 note_count = 0;              // the nonces a note names
  // Made by the reader, by a user who could write the file, or by the maker
  // the mark names: false only where Open_Trusted was asked for any maker.
  bool maker_trusted = true;
};

// The temporary named name in the folder open as dir, when it may be
// trusted and is a record or a note. The descriptor is left in *fd (-1 when
// it was not opened). With any_maker, one whose maker is not trusted is
// opened and judged all the same (maker_trusted false): the caller judges
// whether it applies.
std::optional<Trusted_Temporary> Open_Trusted(int dir, const QByteArray& name, File_Writers& writers, int* fd,
                                              const Save_Mark* mark = nullptr, bool any_maker = false);

// A temporary named name in the folder open as dir that this user may not
// read, and so cannot judge, but that could be a record that a file of
// file_size bytes fits, the file's name being name_size bytes long: a
// regular file, made by a user who could write the file (writers), at least
// as long as such a record's head, the name and the file's text together.
// What a note names it by instead of its nonce, which cannot be read: a
// digest of its device, inode, owner, size and time of its last write, so
// that a record written anew is named anew. Nothing for any other.
std::optional<QByteArray> Unreadable_Record(int dir, const QByteArray& name, File_Writers& writers,
                                            qint64 name_size, qint64 file_size);

// Whether the trusted temporary t is the record the mark names: whole, its
// head's sum the mark's, made by the mark's maker.
bool Named_By(const Save_Mark& mark, const Trusted_Temporary& t);

// What a whole record of a file that holds now_size bytes keeps of the
// file's name and texts: the name, the whole old text, and as much of the
// new one as the file is long. Nothing unless the head suits such a file
// (the old text no longer than the file, unless the file's mark names the
// record (marked); the file no longer than the longer text), the name and
// the old text agree with the head, and what *budget (bytes) still allows;
// what was read is taken from *budget.
std::optional<Save_Record> Read_Record_Texts(int fd, const Record_Head& head, qint64 now_size, qint64* budget,
                                             bool marked = false);

// Whether the file's bytes now are what the record's save, cut off in the
// midst of its write, could have left: each byte the old or the new text's,
// the length between the two texts'. r holds the new text at least as far
// as the file is long; new_size is its whole length.
bool Fits(const Save_Record& r, quint64 new_size, const QByteArray& now);

// The nonces a trusted note (open as fd, as Open_Trusted found it) names:
// none unless it is whole, with a good sum, of the file id. Nothing when
// *budget does not allow reading it; what was read is taken from *budget.
std::optional<QList<QByteArray>> Read_Note(int fd, const Trusted_Temporary& t, const File_Identity& id, qint64* budget);
#endif
