#include "file_attributes.h"

#ifdef Q_OS_UNIX
#include <QMap>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

quint64 Little_At(const QByteArray& bytes, qsizetype at, int n) {
  quint64 v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uchar>(bytes[at + i]);
  return v;
}

namespace {
// An answer of the system whose size is not known beforehand: call(nullptr,
// 0) gives the size, call(buffer, size) the bytes; asked again when it grew
// in between (ERANGE). Nothing, with errno set, when the system refuses.
template <class Call>
std::optional<QByteArray> Sized_Answer(Call call) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return std::nullopt;
    QByteArray buf(static_cast<qsizetype>(size), Qt::Uninitialized);
    const ssize_t got = size == 0 ? 0 : call(buf.data(), static_cast<size_t>(buf.size()));
    if (got >= 0) {
      buf.truncate(static_cast<qsizetype>(got));
      return buf;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

// A file's extended attributes, name to value: its access list
// (system.posix_acl_access) is one of them, as are the user's own (user.*)
// and security labels. A file system without them gives none. A save's mark
// is no attribute the file carries: it is left out.
using Attributes = QMap<QByteArray, QByteArray>;

template <class List, class Get>
std::optional<Attributes> Read_Attributes(List list, Get get) {
  const std::optional<QByteArray> names = Sized_Answer(list);
  if (!names) {
    if (errno == ENOTSUP || errno == EOPNOTSUPP) return Attributes{};
    return std::nullopt;
  }
  Attributes out;
  for (const QByteArray& name : names->split('\0')) {
    if (name.isEmpty() || name == Save_Mark_Attribute) continue;
    const std::optional<QByteArray> value =
        Sized_Answer([&](char* buf, size_t size) { return get(name.constData(), buf, size); });
    if (!value && errno == ENODATA) continue;  // removed meanwhile
    if (!value) return std::nullopt;
    out.insert(name, *value);
  }
  return out;
}

std::optional<Attributes> Attributes_Of(int fd) {
  return Read_Attributes([&](char* buf, size_t size) { return ::flistxattr(fd, buf, size); },
                         [&](const char* name, char* buf, size_t size) { return ::fgetxattr(fd, name, buf, size); });
}

// Gives the temporary exactly the extended attributes of the file it
// replaces: those the file has, with their values, and none the file lacks
// (an access list inherited from the folder, say). One the user may not set
// (another's security label) stays unset; the caller compares.
void Carry_Attributes(int file_fd, int fd) {
  const std::optional<Attributes> want = Attributes_Of(file_fd), have = Attributes_Of(fd);
  if (!want || !have || *want == *have) return;
  for (auto it = have->cbegin(); it != have->cend(); ++it)
    if (!want->contains(it.key())) ::fremovexattr(fd, it.key().constData());
  for (auto it = want->cbegin(); it != want->cend(); ++it)
    if (!have->contains(it.key()) || have->value(it.key()) != it.value())
      ::fsetxattr(fd, it.key().constData(), it.value().constData(), static_cast<size_t>(it.value().size()), 0);
}

// An access list as the system keeps it: a 4-byte version, then entries of
// a 2-byte tag, 2-byte permissions and a 4-byte id, ordered by tag and id.
constexpr quint16 kUser_Obj = 0x01, kUser = 0x02, kGroup_Obj = 0x04, kGroup = 0x08, kMask = 0x10, kOther = 0x20;
constexpr quint16 kRead_Write = 6, kWrite = 2;
constexpr quint32 kAcl_Version = 2, kNo_Id = 0xFFFFFFFFu;
constexpr qsizetype kAcl_Head = 4, kAcl_Entry = 8;

struct Acl_Entry {
  quint16 tag, perm;
  quint32 id;
  bool operator<(const Acl_Entry& o) const { return tag != o.tag ? tag < o.tag : id < o.id; }
};

std::optional<QByteArray> Access_List_Of(int fd) {
  std::optional<QByteArray> list =
      Sized_Answer([&](char* buf, size_t size) { return ::fgetxattr(fd, "system.posix_acl_access", buf, size); });
  if (list || errno != EBADF) return list;
  // A folder opened only to be passed through (O_PATH) is asked by its
  // name under /proc.
  const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
  return Sized_Answer(
      [&](char* buf, size_t size) { return ::getxattr(proc.constData(), "system.posix_acl_access", buf, size); });
}

// The entries of the file's access list (list, or its permission bits where
// it has none), each with what it lets do once the mask is applied.
std::vector<Acl_Entry> Effective_Entries(const std::optional<QByteArray>& list, mode_t mode) {
  std::vector<Acl_Entry> out;
  if (!list || list->size() < kAcl_Head + kAcl_Entry) {
    out.push_back({kUser_Obj, static_cast<quint16>((mode >> 6) & 7), kNo_Id});
    out.push_back({kGroup_Obj, static_cast<quint16>((mode >> 3) & 7), kNo_Id});
    out.push_back({kOther, static_cast<quint16>(mode & 7), kNo_Id});
    return out;
  }
  quint16 mask = 7;
  for (qsizetype at = kAcl_Head; at + kAcl_Entry <= list->size(); at += kAcl_Entry) {
    const Acl_Entry e{static_cast<quint16>(Little_At(*list, at, 2)), static_cast<quint16>(Little_At(*list, at + 2, 2) & 7),
                      static_cast<quint32>(Little_At(*list, at + 4, 4))};
    if (e.tag == kMask) mask = e.perm;
    else out.push_back(e);
  }
  for (Acl_Entry& e : out)
    if (e.tag == kUser || e.tag == kGroup_Obj || e.tag == kGroup) e.perm &= mask;
  return out;
}

QByteArray Access_List_Bytes(std::vector<Acl_Entry> entries) {
  std::sort(entries.begin(), entries.end());
  QByteArray out;
  auto put = [&out](auto v) {
    char bytes[sizeof v];
    qToLittleEndian(v, bytes);
    out.append(bytes, sizeof v);
  };
  put(kAcl_Version);
  for (const Acl_Entry& e : entries) {
    put(e.tag);
    put(e.perm);
    put(e.id);
  }
  return out;
}

// The groups the user database gives the user uid: the user's own and every
// one that lists the user. None for a user the database does not know.
std::vector<gid_t> Groups_Of(uid_t uid) {
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  while (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) == ERANGE && buf.size() < (1u << 20))
    buf.resize(buf.size() * 2);
  if (!found) return {};
  std::vector<gid_t> groups(64);
  for (int attempt = 0; attempt < 8; ++attempt) {
    int count = static_cast<int>(groups.size());
    if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<size_t>(count));
      return groups;
    }
    groups.resize(static_cast<size_t>(std::max(count, static_cast<int>(groups.size()) * 2)));
  }
  return {pw.pw_gid};
}

// Whether the user uid, neither root nor the owner, may write the file by
// its permission bits and access list.
bool May_Write_By_List(uid_t uid, const struct stat& file, int fd) {
  const std::vector<gid_t> groups = Groups_Of(uid);
  auto in_group = [&groups](quint32 gid) { return std::find(groups.begin(), groups.end(), gid) != groups.end(); };
  // The system's own order of checks: a user the list names gets that
  // entry, else the user's groups (the file's and those named) that give
  // leave to write, else others'.
  bool named = false, named_writes = false, grouped = false, group_writes = false, other = false;
  for (const Acl_Entry& e : Effective_Entries(Access_List_Of(fd), file.st_mode)) {
    const bool w = e.perm & kWrite;
    if (e.tag == kOther) {
      other = w;
    } else if (e.tag == kUser && e.id == uid) {
      named = true;
      named_writes = w;
    } else if ((e.tag == kGroup_Obj && in_group(file.st_gid)) || (e.tag == kGroup && in_group(e.id))) {
      grouped = true;
      group_writes = group_writes || w;
    }
  }
  if (named) return named_writes;
  if (grouped) return group_writes;
  return other;
}
}  // namespace

bool Carries(int fd, const struct stat& old, int old_fd) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      (::fchown(fd, old.st_uid, old.st_gid) != 0 || ::fstat(fd, &now) != 0))
    return false;
  // The file's attributes first: an access list the folder handed down to
  // the temporary goes before the permission bits widen what it lets. The
  // bits come after the owner, as a change of owner clears the set-id bits;
  // they agree with the file's own list, which they keep as it is.
  Carry_Attributes(old_fd, fd);
  ::fchmod(fd, old.st_mode & 07777);
  const std::optional<Attributes> want = Attributes_Of(old_fd), have = Attributes_Of(fd);
  return want && have && *want == *have && ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == (old.st_mode & 07777);
}

void Let_Readers_Read(int fd, const struct stat& file, int file_fd) {
  [[maybe_unused]] const int group_given = ::fchown(fd, static_cast<uid_t>(-1), file.st_gid);
  struct stat own {};
  if (::fstat(fd, &own) != 0) return;
  // Its maker reads and writes it; everyone else may at most read it: the
  // file's owner and every user and group the file's list names as the file
  // lets them read, its group as the file's group may (only when it is the
  // file's group; else the file's group is named), others as others may.
  constexpr quint16 kRead = 4;
  std::vector<Acl_Entry> entries = {{kUser_Obj, kRead_Write, kNo_Id}};
  quint16 file_group = 0, other = 0, mask = 0;
  auto named = [&entries](quint16 tag, quint32 id, quint16 perm) {
    for (Acl_Entry& e : entries)
      if (e.tag == tag && e.id == id) {
        e.perm |= perm;
        return;
      }
    entries.push_back({tag, perm, id});
  };
  for (const Acl_Entry& e : Effective_Entries(Access_List_Of(file_fd), file.st_mode)) {
    const quint16 read = e.perm & kRead;
    if (e.tag == kUser_Obj && file.st_uid != own.st_uid) named(kUser, file.st_uid, read);
    else if (e.tag == kUser && e.id != own.st_uid) named(kUser, e.id, read);
    else if (e.tag == kGroup_Obj) file_group = read;
    else if (e.tag == kGroup) named(kGroup, e.id, read);
    else if (e.tag == kOther) other = read;
  }
  entries.push_back({kGroup_Obj, own.st_gid == file.st_gid ? file_group : quint16(0), kNo_Id});
  if (own.st_gid != file.st_gid) named(kGroup, file.st_gid, file_group);
  for (const Acl_Entry& e : entries)
    if (e.tag == kUser || e.tag == kGroup_Obj || e.tag == kGroup) mask |= e.perm;
  entries.push_back({kMask, mask, kNo_Id});
  entries.push_back({kOther, other, kNo_Id});
  const QByteArray list = Access_List_Bytes(entries);
  if (::fsetxattr(fd, "system.posix_acl_access", list.constData(), static_cast<size_t>(list.size()), 0) == 0) return;
  // No access lists here: by the bits alone. Its group reads as the file's
  // own group may, and only if it is the file's group; others as both the
  // file's group and others may, as the file's group members are others here.
  const mode_t group = own.st_gid == file.st_gid ? file.st_mode & 040 : 0;
  const mode_t others = file.st_mode & 04 & (own.st_gid == file.st_gid ? 04 : (file.st_mode & 040) >> 3);
  ::fchmod(fd, 0600 | group | others);
}

bool Only_Its_Owner_Writes(int fd, const struct stat& st) {
  if (st.st_mode & 022) return false;
  const std::optional<QByteArray> list = Access_List_Of(fd);
  if (!list && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  for (const Acl_Entry& e : Effective_Entries(list, st.st_mode))
    if (e.tag != kUser_Obj && (e.perm & kWrite)) return false;
  return true;
}

bool File_Writers::May_Write(uid_t uid) {
  if (uid == 0 || uid == file_.st_uid) return true;
  if (const auto known = known_.find(uid); known != known_.end()) return known->second;
  return known_[uid] = May_Write_By_List(uid, file_, fd_);
}
#endif
