#pragma once
// The record of a save into the file itself.
//
// A save into the existing file cannot be done at one stroke: while it
// writes, the file holds part of the new text over the old. So before it
// touches the file the save puts a record of itself into its temporary and
// syncs it: the file's name and identity, the text the file held and the
// text it is to hold. Cut off at any point, it leaves the file with the old
// text, the new, or bytes of both, and the record beside it, from which the
// next open or save of the file completes the write.
//
// A record fits its file only while the file is the very one the save wrote
// into (the same device, inode and, where the system tells them, birth time
// and generation: a file put in its place since is newer, even at the same
// inode number) and holds only what the save could have left there: the old
// or the new length, each byte the old or the new text's. It is read at all
// only when the user who owns it could have written the file, and only as
// far as a record for that file can reach. A record that does not fit is
// never applied; the next save that succeeds removes it with the other
// leftovers.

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

// The record named name in the folder open as dir, for the file that
// writers judge and that holds now_size bytes. Nothing unless it is a
// regular file of one link, owned by the reader or by a user who could have
// written the file, its head suits a file of now_size bytes and neither
// text is longer than max(now_size, limit); only then is more than its head
// read, and never more than that. The descriptor is left in *fd (-1 when it
// was not opened), for the record's lock.
std::optional<Save_Record> Read_Record(int dir, const QByteArray& name, File_Writers& writers, qint64 now_size,
                                       qint64 limit, int* fd);

// Whether the file's bytes are what the record's save could have left.
bool Fits(const Save_Record& r, const QByteArray& now);
#endif
