#pragma once
// What a file carries beside its bytes, on a system that has it: owner,
// group, permission bits, extended attributes (the access list among them),
// and who may write it by them. A save that replaces a file gives all of it
// to the new one; the record of a save into the file itself is trusted only
// when its maker could have written the file.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QByteArray>
#include <map>
#include <sys/stat.h>
#include <sys/types.h>

// The unsigned number of n bytes at at, least significant first; the caller
// has checked that they are there.
quint64 Little_At(const QByteArray& bytes, qsizetype at, int n);

// Gives the temporary open as fd the owner, group, permission bits and
// extended attributes of the file old (named target) that it is to replace,
// as far as the system lets us: only root may give a file away, and only to
// a group of its own may anyone else. The temporary is widened from its
// maker's alone to the file's permissions only once it has the file's
// group, so that nobody reads it who may not read the file. True when it
// now carries all of it.
bool Carries(int fd, const struct stat& old, const QByteArray& target);

// Who could write one file (open as fd, with the status file): root and
// the file's owner always could (the owner may give themselves leave);
// anyone else as the file's permission bits and access list (its mask
// included) let them, in the groups the user database gives that user. Only
// root can change any of that, so it tells who could have written the file,
// whatever the user's files beside it claim. Each user is looked up once: a
// folder full of one user's files costs one question to the user database.
class File_Writers {
 public:
  File_Writers(const struct stat& file, int fd) : file_(file), fd_(fd) {}
  bool May_Write(uid_t uid);

 private:
  const struct stat& file_;
  int fd_;
  std::map<uid_t, bool> known_;
};
#endif
