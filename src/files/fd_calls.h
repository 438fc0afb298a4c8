#pragma once
// The calls on descriptors that the saves and loads are built on: walking a
// path a part at a time as the system's protected links rule follows links,
// writing and reading a whole file by its descriptor, syncing, and the
// file's lock. Nothing here knows records, notes or marks.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QByteArray>
#include <unistd.h>

// Closes a descriptor when it goes, unless it was closed before (-1).
struct Fd_Closer {
  int fd;
  Fd_Closer(int f) : fd(f) {}
  Fd_Closer(const Fd_Closer&) = delete;
  Fd_Closer& operator=(const Fd_Closer&) = delete;
  ~Fd_Closer() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// Where a path leads: the file's folder, opened, and the file's name in it.
struct Found_Path {
  int dir = -1;  // the caller's to close
  QByteArray name;
  int err = 0;                // errno, where it leads nowhere
  bool foreign_link = false;  // through a link this user does not follow
};

// Walks the path a part at a time, each folder opened relative to the one
// before, so that every link on the way (a folder's name or the file's) is
// judged before it is followed, however long the chain: a link is followed
// as the system follows it where it protects links, whatever it is set to.
Found_Path Walk(const QByteArray& path);

// Takes the file's lock: shared (LOCK_SH) for a load, which reads it;
// exclusive (LOCK_EX) for a save writing into the file itself and for a load
// that settles a cut-off save there. Waits a few seconds at most while
// another process holds it; false when it is held still. A file system
// without locks lets everyone on.
bool Lock_File(int fd, int kind);

// Writes all of bytes from the start of the file. 0, or the errno of the
// failure (ENOSPC for a write that takes nothing).
int Put_All(int fd, const QByteArray& bytes);

// Reads the open file from its start into *out, at most max bytes, however
// large the file claims to be. 0, or the errno of the failure.
int Read_Up_To(int fd, qint64 max, QByteArray* out);

// Waits until what was written is on the disk. A file system that cannot
// sync a file (EINVAL) has nothing to flush.
int Sync(int fd);

// Writes the text into the file, cuts the file to its length and syncs it.
// 0, or the errno of the failure.
int Put_Text(int fd, const QByteArray& text);
#endif
