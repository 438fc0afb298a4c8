#pragma once
// What a file carries beside its bytes, on a system that has it: owner,
// group, permission bits, extended attributes (the access list among them),
// and who may write it by them. See docs/saving.md.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QByteArray>
#include <map>
#include <sys/stat.h>
#include <sys/types.h>

// The extended attribute that a save into the file itself sets on the file
// while it writes (Save_Mark, save_record.h): the state of that save, which
// a file that replaces this one does not carry.
constexpr char Save_Mark_Attribute[] = "user.cv-r47x.save";

// The unsigned number of n bytes at at, least significant first; the caller
// has checked that they are there.
quint64 Little_At(const QByteArray& bytes, qsizetype at, int n);

// Gives the temporary open as fd the owner, group, permission bits and
// extended attributes of the file it is to replace (with the status old,
// open as old_fd), as far as the system lets us: only root may give a file
// away, and only to a group of its own may anyone else. Nothing is widened
// unless the owner and group could be given. True when it now carries all
// of it.
bool Carries(int fd, const struct stat& old, int old_fd);

// Lets the record open as fd (made writable by its maker alone) be read by
// whoever may read the file (with the status file, open as file_fd), and
// by nobody else; nobody but its maker may write it.
void Let_Readers_Read(int fd, const struct stat& file, int file_fd);

// Whether nobody but its owner may write the file open as fd, with the
// status st: no group or other write bit, no entry of its access list that
// lets write.
bool Only_Its_Owner_Writes(int fd, const struct stat& st);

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
