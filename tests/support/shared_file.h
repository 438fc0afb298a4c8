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
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared_file {
// The test's users and their groups take ids that the machine's user
// database holds for nobody, as a user and as a group alike (a user's own
// group takes the user's number), chosen once when the tests start: the
// database the program asks finds the machine's own entries first, so an id
// already taken there would be another user than the test meant.
struct Test_Ids {
  uid_t owner, member, named, stranger, second_member;
  gid_t group;
};

inline Test_Ids Choose_Test_Ids() {
  uid_t free_ids[6] = {};
  int found = 0;
  for (uid_t id = 1001; found < 6 && id < 60000; ++id)
    if (::getpwuid(id) == nullptr && ::getgrgid(static_cast<gid_t>(id)) == nullptr) free_ids[found++] = id;
  if (found < 6) {
    std::fprintf(stderr, "no six ids between 1001 and 59999 are free for the test's users\n");
    std::abort();
  }
  return {free_ids[0], free_ids[1], free_ids[2], free_ids[3], free_ids[4], static_cast<gid_t>(free_ids[5])};
}

inline const Test_Ids& Ids() {
  static const Test_Ids ids = Choose_Test_Ids();
  return ids;
}

inline const uid_t kOwner = Ids().owner;  // owns the folder and the file
inline const gid_t kGroup = Ids().group;  // the group they are shared in
inline const uid_t kMember = Ids().member;  // another user of that group
inline const gid_t kMember_Own_Group = Ids().member;
inline const uid_t kNamed = Ids().named;  // in no group of theirs; an access list may name them
inline const gid_t kNamed_Own_Group = Ids().named;
inline const uid_t kStranger = Ids().stranger;  // in no group of theirs, named nowhere
inline const gid_t kStranger_Own_Group = Ids().stranger;
inline const uid_t kSecond_Member = Ids().second_member;  // a second user of the shared group
inline const gid_t kSecond_Member_Own_Group = Ids().second_member;
// The members the shared group has to begin with.
constexpr char kShared_Group_Members[] = "cvtest-member,cvtest-member2";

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
    // Chosen before the lists below are bound, so that none of them is taken.
    const Test_Ids& ids = Ids();
    const std::string users = "cvtest-owner:x:" + id(ids.owner) + ":" + id(ids.group) + "::/:/bin/false\n" +
                              "cvtest-member:x:" + id(ids.member) + ":" + id(ids.member) + "::/:/bin/false\n" +
                              "cvtest-named:x:" + id(ids.named) + ":" + id(ids.named) + "::/:/bin/false\n" +
                              "cvtest-stranger:x:" + id(ids.stranger) + ":" + id(ids.stranger) + "::/:/bin/false\n" +
                              "cvtest-member2:x:" + id(ids.second_member) + ":" + id(ids.second_member) +
                              "::/:/bin/false\n";
    const std::string groups = "cvtest-shared:x:" + id(ids.group) + ":" + kShared_Group_Members + "\n" +
                               "cvtest-member:x:" + id(ids.member) + ":\n" + "cvtest-named:x:" +
                               id(ids.named) + ":\n" + "cvtest-stranger:x:" + id(ids.stranger) + ":\n" +
                               "cvtest-member2:x:" + id(ids.second_member) + ":\n";
    return Bind_Extended("/etc/passwd", users) && Bind_Extended("/etc/group", groups);
  }();
  return entered;
}

// Gives the shared group the members listed (their names, separated by
// commas) in the user database Enter_User_Database entered, as gpasswd
// changes who belongs to a group. False when it could not.
inline bool Set_Shared_Group_Members(const std::string& members) {
  std::string text;
  if (FILE* f = std::fopen("/etc/group", "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  const std::string head = "cvtest-shared:x:" + std::to_string(Ids().group) + ":";
  const size_t at = text.find(head);
  if (!Enter_User_Database() || at == std::string::npos) return false;
  const size_t end = text.find('\n', at);
  text.replace(at + head.size(), (end == std::string::npos ? text.size() : end) - at - head.size(), members);
  FILE* f = std::fopen("/etc/group", "w");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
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
