#pragma once
// A file shared in a group: its owner is one user, and another user of its
// group saves over it. The tests that use them run as root and give the ids
// away; the users and their groups are put into the user database that the
// test process and its children see (Enter_User_Database), as the program
// asks it who belongs to which group.

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared_file {
constexpr uid_t kOwner = 1001;   // owns the folder and the file
constexpr gid_t kGroup = 2001;   // the group they are shared in
constexpr uid_t kMember = 1002;  // another user of that group
constexpr gid_t kMember_Own_Group = 1002;
constexpr uid_t kNamed = 1003;   // in no group of theirs; an access list may name them
constexpr gid_t kNamed_Own_Group = 1003;
constexpr uid_t kStranger = 1004;  // in no group of theirs, named nowhere
constexpr gid_t kStranger_Own_Group = 1004;
constexpr uid_t kSecond_Member = 1005;  // a second user of the shared group
constexpr gid_t kSecond_Member_Own_Group = 1005;
constexpr mode_t kFolder_Mode = 0775, kFile_Mode = 0664;

// Binds a file holding what path holds now and then extra over path.
inline bool Bind_Extended(const char* path, const std::string& extra) {
  std::string text;
  if (FILE* f = std::fopen(path, "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += extra;
  char name[] = "/tmp/cv-users-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                       ::fchmod(fd, 0644) == 0;
  ::close(fd);
  // The bound file lives on while bound; its name is not needed.
  const bool bound = written && ::mount(name, path, nullptr, MS_BIND, nullptr) == 0;
  ::unlink(name);
  return bound;
}

// Puts the test's users and groups into the user database this process and
// its children see, once: in a mount namespace of its own, the system's own
// lists with them added are bound over /etc/passwd and /etc/group. False
// when that cannot be done (not root).
inline bool Enter_User_Database() {
  static const bool entered = [] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return false;
    auto id = [](unsigned v) { return std::to_string(v); };
    const std::string users = "cvtest-owner:x:" + id(kOwner) + ":" + id(kGroup) + "::/:/bin/false\n" +
                              "cvtest-member:x:" + id(kMember) + ":" + id(kMember_Own_Group) + "::/:/bin/false\n" +
                              "cvtest-named:x:" + id(kNamed) + ":" + id(kNamed_Own_Group) + "::/:/bin/false\n" +
                              "cvtest-stranger:x:" + id(kStranger) + ":" + id(kStranger_Own_Group) + "::/:/bin/false\n" +
                              "cvtest-member2:x:" + id(kSecond_Member) + ":" + id(kSecond_Member_Own_Group) +
                              "::/:/bin/false\n";
    const std::string groups = "cvtest-shared:x:" + id(kGroup) + ":cvtest-member,cvtest-member2\n" +
                               "cvtest-member:x:" + id(kMember_Own_Group) + ":\n" + "cvtest-named:x:" +
                               id(kNamed_Own_Group) + ":\n" + "cvtest-stranger:x:" + id(kStranger_Own_Group) + ":\n" +
                               "cvtest-member2:x:" + id(kSecond_Member_Own_Group) + ":\n";
    return Bind_Extended("/etc/passwd", users) && Bind_Extended("/etc/group", groups);
  }();
  return entered;
}

// Gives the folder and the file to the owner and the group, writable by the
// group. False when it could not (not root).
inline bool Share(const QString& folder, const QString& file) {
  const QByteArray d = QFile::encodeName(folder), f = QFile::encodeName(file);
  return Enter_User_Database() && ::chown(d.constData(), kOwner, kGroup) == 0 && ::chmod(d.constData(), kFolder_Mode) == 0 &&
         ::chown(f.constData(), kOwner, kGroup) == 0 && ::chmod(f.constData(), kFile_Mode) == 0;
}

// Shares them (Share), then gives the folder to a group other than the
// file's and makes it setgid: whatever is made in it takes that group.
inline bool Share_In_Folder_Of_Another_Group(const QString& folder, const QString& file) {
  const QByteArray d = QFile::encodeName(folder);
  return Share(folder, file) && ::chown(d.constData(), kOwner, kStranger_Own_Group) == 0 &&
         ::chmod(d.constData(), 02775) == 0;
}

// Makes this process the user uid with the group gid, and the groups as
// supplementary ones. Async-signal-safe (it runs between fork and exec).
inline bool Become(uid_t uid, gid_t gid, const gid_t* groups, size_t count) {
  return ::setgroups(count, groups) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

// The member: its own group first, the shared one as a supplementary group.
inline bool Become_Member() {
  const gid_t groups[] = {kGroup};
  return Become(kMember, kMember_Own_Group, groups, 1);
}

// The second member: like the first, a user of its own group and of the
// shared one.
inline bool Become_Second_Member() {
  const gid_t groups[] = {kGroup};
  return Become(kSecond_Member, kSecond_Member_Own_Group, groups, 1);
}

// The owner, in the shared group.
inline bool Become_Owner() { return Become(kOwner, kGroup, nullptr, 0); }

// The user no group of the file holds.
inline bool Become_Named() { return Become(kNamed, kNamed_Own_Group, nullptr, 0); }

// Another such user, whom no access list names.
inline bool Become_Stranger() { return Become(kStranger, kStranger_Own_Group, nullptr, 0); }

// The owner, group and permission bits of path, as "uid:gid:mode" (octal),
// or "missing".
inline std::string Owner_Group_Mode(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return "missing";
  return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + ":" +
         QString::number(st.st_mode & 07777, 8).toStdString();
}

// The inode number of the file at path, or 0: a file replaced by a rename
// has another, one written into keeps it.
inline ino_t Inode_Of(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

inline std::string Shared_Owner_Group_Mode() {
  return std::to_string(kOwner) + ":" + std::to_string(kGroup) + ":" + QString::number(kFile_Mode, 8).toStdString();
}
}  // namespace shared_file
