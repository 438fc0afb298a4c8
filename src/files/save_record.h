#pragma once
// The record of a save into the file itself: what it holds, how it is
// written, and when one found beside a file may be trusted. See
// docs/saving.md.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QByteArray>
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

struct Save_Record {
  QByteArray file;  // the file's name in its folder, as the save was given it
  File_Identity id;
  QByteArray old_text, new_text;
};

// Its bytes: a mark, the identity, the lengths of the name and of the two
// texts (each number in 8 bytes, least significant first), the name, the two
// texts, and the SHA-256 of all that. A record cut short has no good sum.
QByteArray Record_Bytes(const Save_Record& r);

// What a record's head tells: the file it was made for and the lengths of
// its parts; size is the record's own, on the disk. A record cut short (or
// grown since) is not whole: its lengths and its size disagree.
struct Record_Head {
  File_Identity id;
  quint64 name_size = 0, old_size = 0, new_size = 0;
  qint64 size = 0;
  bool whole = false;
};

// The head of the record named name in the folder open as dir, when the
// record may be trusted for the file that writers judge: a regular file of
// one link, owned by the reader or by a user who could have written the
// file, and writable by its owner alone. All that is judged on the open
// descriptor before a byte of it is read. Nothing otherwise, or when it
// begins with no record's head. The descriptor is left in *fd (-1
// when it was not opened).
std::optional<Record_Head> Open_Record(int dir, const QByteArray& name, File_Writers& writers, int* fd);

// The record named name, as Open_Record trusts it, for the file of identity
// id that holds now_size bytes. Nothing unless it is whole, its head names
// that file, suits a file of now_size bytes, and neither text is longer
// than max(now_size, limit); only then is more than its head read, and
// never more than that. The descriptor is left in *fd, for the record's
// lock.
std::optional<Save_Record> Read_Record(int dir, const QByteArray& name, File_Writers& writers, const File_Identity& id,
                                       qint64 now_size, qint64 limit, int* fd);

// Whether the file's bytes are what the record's save could have left.
bool Fits(const Save_Record& r, const QByteArray& now);
#endif
