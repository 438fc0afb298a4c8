#include "fd_calls.h"

#ifdef Q_OS_UNIX
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "files/file_attributes.h"

namespace {
// The most links one path may lead through, as the system allows.
constexpr int kMost_Links = 40;

// Whether this user follows the link (with the status link) found in the
// folder open as dir (with the status folder): as the system does where it
// protects links (fs.protected_symlinks), whatever it is set to here. In a
// sticky folder where anyone but its owner may make names (a group or other
// write bit, or an access list entry that lets write), only a link that
// this user or the folder's owner made is followed: anyone else's could
// point a save at a file of this user's own that the link's maker chose.
bool May_Follow(int dir, const struct stat& folder, const struct stat& link) {
  return !(folder.st_mode & S_ISVTX) || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid ||
         Only_Its_Owner_Writes(dir, folder);
}

// The parts of a path that name something: no empty ones, no ".".
QList<QByteArray> Path_Parts(const QByteArray& path) {
  QList<QByteArray> parts;
  for (const QByteArray& p : path.split('/'))
    if (!p.isEmpty() && p != ".") parts << p;
  return parts;
}

// Opens the folder name in the folder dir, to list its names and sync it;
// where the user may not list it, only to pass through it. -1, with errno
// set, when neither can be done.
int Open_Folder(int dir, const char* name) {
  const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::openat(dir, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

// Walks the path a part at a time, each folder opened relative to the one
// before, so that every link on the way (a folder's name or the file's) is
// judged by May_Follow before it is followed, however long the chain.
Found_Path Walk(const QByteArray& path) {
  Found_Path out;
  QList<QByteArray> parts = Path_Parts(path);
  if (parts.isEmpty()) parts << ".";
  Fd_Closer dir{Open_Folder(AT_FDCWD, path.startsWith('/') ? "/" : ".")};
  for (int links = 0; dir.fd >= 0;) {
    const QByteArray part = parts.takeFirst();
    struct stat st {}, folder {};
    if (::fstatat(dir.fd, part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      if (++links > kMost_Links) {
        out.err = ELOOP;
        return out;
      }
      if (::fstat(dir.fd, &folder) != 0 || !May_Follow(dir.fd, folder, st)) {
        out.foreign_link = true;
        out.err = EACCES;
        return out;
      }
      QByteArray target(PATH_MAX, Qt::Uninitialized);
      const ssize_t n = ::readlinkat(dir.fd, part.constData(), target.data(), static_cast<size_t>(target.size()));
      if (n < 0 || n >= target.size()) {
        out.err = n < 0 ? errno : ENAMETOOLONG;
        return out;
      }
      target.truncate(n);
      if (target.startsWith('/')) {
        dir.Close();
        dir.fd = Open_Folder(AT_FDCWD, "/");
      }
      parts = Path_Parts(target) + parts;
      if (parts.isEmpty()) parts << ".";
      continue;
    }
    if (parts.isEmpty()) {
      out.name = part;
      std::swap(out.dir, dir.fd);
      return out;
    }
    const int next = Open_Folder(dir.fd, part.constData());
    const int err = errno;
    dir.Close();
    dir.fd = next;
    errno = err;
  }
  out.err = errno;
  return out;
}

namespace {
// How long a load or a save waits for another process's hold on the file
// (a save writing into it, a load reading it) to end. Such holds last for
// one write or read of a file of at most a few megabytes.
constexpr qint64 kLock_Wait_Ms = 3000;

}  // namespace

// Takes the file's lock: shared (LOCK_SH) for a load, which reads it;
// exclusive (LOCK_EX) for a save writing into the file itself and for a load
// that completes a cut-off save there. Waits, with the bound above, while
// another process holds it; false when it is held still. A file system
// without locks lets everyone on.
bool Lock_File(int fd, int kind) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (::flock(fd, kind | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (waited.elapsed() >= kLock_Wait_Ms) return false;
    ::usleep(5000);
  }
}

// Writes all of bytes from the start of the file. 0, or the errno of the
// failure (ENOSPC for a write that takes nothing).
int Put_All(int fd, const QByteArray& bytes) {
  const char* at = bytes.constData();
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, at + done, static_cast<size_t>(bytes.size() - done), static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += n;
  }
  return 0;
}

int Read_Up_To(int fd, qint64 max, QByteArray* out) {
  struct stat st {};
  const qint64 expected = ::fstat(fd, &st) == 0 ? std::min<qint64>(qint64(st.st_size) + 1, max) : 0;
  QByteArray data(static_cast<qsizetype>(std::max<qint64>(expected, 1)), Qt::Uninitialized);
  qint64 got = 0;
  while (got < max) {
    if (got == data.size()) data.resize(static_cast<qsizetype>(std::min<qint64>(max, qint64(data.size()) * 2)));
    const ssize_t n = ::pread(fd, data.data() + got, static_cast<size_t>(data.size() - got), static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    got += n;
  }
  data.truncate(static_cast<qsizetype>(got));
  *out = std::move(data);
  return 0;
}

// Waits until what was written is on the disk. A file system that cannot
// sync a file (EINVAL) has nothing to flush.
int Sync(int fd) { return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

// Writes the text into the file, cuts the file to its length and syncs it.
// 0, or the errno of the failure.
int Put_Text(int fd, const QByteArray& text) {
  int err = Put_All(fd, text);
  if (err == 0 && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) err = errno;
  if (err == 0) err = Sync(fd);
  return err;
}
#endif
