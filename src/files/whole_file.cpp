#include "whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "files/file_attributes.h"
#include "files/save_record.h"
#else
#include <QSaveFile>
#endif

#include "data/shared_state.h"

QString File_Error_Reason(int err) {
  struct Reason {
    int err;
    const char* zh;
    const char* en;
  };
  // Every error a save or a load can meet on the usual systems has words of
  // the program's own, in both languages.
  static const Reason kReasons[] = {
      {ENOSPC, "磁盘空间不足", "there is no space left on the disk"},
#ifdef EDQUOT
      {EDQUOT, "磁盘配额已满", "the disk quota is used up"},
#endif
      {EFBIG, "文件超出允许的大小", "the file would grow beyond the size allowed"},
      {EACCES, "没有访问权限", "permission denied"},
      {EPERM, "没有访问权限", "permission denied"},
      {EROFS, "磁盘只读", "the disk is read-only"},
      {ENOENT, "文件或文件夹不存在", "no such file or folder"},
      {ENOTDIR, "路径中有一项不是文件夹", "a part of the path is not a folder"},
      {EISDIR, "这是一个文件夹", "it is a folder"},
      {ENAMETOOLONG, "文件名太长", "the name is too long"},
      {EIO, "磁盘读写错误", "the disk reported an input/output error"},
      {EMFILE, "打开的文件太多", "too many files are open"},
      {ENFILE, "系统打开的文件太多", "too many files are open in the system"},
      {EBUSY, "文件正被系统占用", "the file is in use by the system"},
      {EXDEV, "文件不能跨磁盘移动", "the file cannot be moved to another disk"},
      {ETXTBSY, "文件是正在运行的程序", "the file is a program that is running"},
      {ELOOP, "链接太多或链接成环", "the path has too many links or a loop of links"},
      {EEXIST, "文件已存在", "the file already exists"},
      {EMLINK, "链接太多", "the file has too many links"},
      {EINVAL, "文件系统不允许此操作", "the file system does not allow this"},
      {EOPNOTSUPP, "文件系统不支持此操作", "the file system does not support this"},
#if defined(ENOTSUP) && ENOTSUP != EOPNOTSUPP
      {ENOTSUP, "文件系统不支持此操作", "the file system does not support this"},
#endif
      {ENXIO, "设备不存在", "no such device"},
      {ENODEV, "设备不存在", "no such device"},
      {ENOMEM, "内存不足", "there is not enough memory"},
      {EAGAIN, "资源暂时不可用", "the resource is busy for the moment"},
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
      {EWOULDBLOCK, "资源暂时不可用", "the resource is busy for the moment"},
#endif
      {EINTR, "操作被中断", "the operation was interrupted"},
      {EOVERFLOW, "文件太大", "the file is too large"},
      {EBADF, "文件已被关闭", "the file was closed"},
      {ETIMEDOUT, "操作超时", "the operation timed out"},
#ifdef ESTALE
      {ESTALE, "网络文件已失效", "the network file is no longer valid"},
#endif
#ifdef ENOLCK
      {ENOLCK, "无法锁定文件", "the file cannot be locked"},
#endif
  };
  for (const Reason& r : kReasons)
    if (r.err == err) return Lang_Pick(r.zh, r.en);
  // Otherwise the system's own words (in English only), unless all it has
  // is the number itself ("Unknown error 16").
  const QString system = QString::fromLocal8Bit(std::strerror(err));
  if (!system.isEmpty() && !system.contains(QString::number(err))) return system;
  return Lang_Pick("未知的系统错误", "an unknown system error");
}

namespace {
// The words for why a save failed: errno as the failing call left it (a
// full disk only where it said so, ENOSPC or EDQUOT).
QString Failure_Words(int err) {
  if (err != 0) return File_Error_Reason(err);
  return Lang_Pick("文件无法写入", "the file cannot be written");
}

QString Not_Regular_Reason() { return Lang_Pick("不是普通文件", "it is not a regular file"); }

#ifdef Q_OS_UNIX
// Why a save or a load does not follow a link at the file's name.
QString Foreign_Link_Reason() {
  return Lang_Pick("该名称是其他用户在共享文件夹中建立的链接",
                   "the name is a link that another user made in a shared folder");
}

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

// Where a path leads: the file's folder, opened, and the file's name in it.
struct Found_Path {
  int dir = -1;  // the caller's to close
  QByteArray name;
  int err = 0;                // errno, where it leads nowhere
  bool foreign_link = false;  // through a link this user does not follow
};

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

// The temporaries of a save are named "." + the file's name + "." + eight
// hexadecimal digits + ".tmp", beside the file, so that one a crash leaves
// behind says where it came from. A name too long to take all that is cut,
// and the cut name ends in "~" and eight digits of the whole name's hash:
// the names of a file's temporaries are its own, whatever its length.
constexpr int kTemp_Digits = 8;
constexpr char kTemp_End[] = ".tmp";
constexpr qsizetype kTemp_End_Size = sizeof kTemp_End - 1;
constexpr qsizetype kLongest_Name = 255;  // bytes, as most file systems allow

struct Temp_Names {
  QByteArray file;    // the target's own name
  QByteArray prefix;  // "." + the name (or the cut name) + "."
};

Temp_Names Temp_Names_For(const QByteArray& file) {
  const qsizetype room = kLongest_Name - 2 - kTemp_Digits - kTemp_End_Size;
  QByteArray stem = file;
  if (file.size() > room) {
    const QByteArray mark =
        "~" + QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex().left(kTemp_Digits);
    QString cut = QFile::decodeName(file);
    while (QFile::encodeName(cut).size() > room - mark.size()) cut.chop(1);
    stem = QFile::encodeName(cut) + mark;
  }
  return {file, "." + stem + "."};
}

bool Is_Hex_Digits(const QByteArray& name, qsizetype from) {
  for (qsizetype i = from; i < from + kTemp_Digits; ++i) {
    const char ch = name[i];
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
  }
  return true;
}

// A temporary of the file whose temporaries start with prefix.
bool Is_Temp_Name(const QByteArray& name, const QByteArray& prefix) {
  return name.size() == prefix.size() + kTemp_Digits + kTemp_End_Size && name.startsWith(prefix) &&
         name.endsWith(kTemp_End) && Is_Hex_Digits(name, prefix.size());
}

// A temporary of any file: "." + a name + "." + the digits + ".tmp".
bool Is_Any_Temp_Name(const QByteArray& name) {
  const qsizetype digits = name.size() - kTemp_End_Size - kTemp_Digits;
  return digits >= 3 && name.startsWith('.') && name[digits - 1] == '.' && name.endsWith(kTemp_End) &&
         Is_Hex_Digits(name, digits);
}

// The folder of the file that a save or a load works on, opened once: every
// step after works relative to it, so that a link in the folder's path
// pointed elsewhere meanwhile changes nothing. A folder the user may not
// list is open only to reach the file (no temporary is then found in it,
// and its sync is left out).
struct Folder {
  Temp_Names names;
  Fd_Closer dir;  // -1 where the path leads nowhere
  int err;
  bool foreign_link;
};

Folder Folder_Of(const QString& path) {
  const Found_Path p = Walk(QFile::encodeName(path));
  return {Temp_Names_For(p.name), {p.dir}, p.err, p.foreign_link};
}

// Why the path leads to no folder.
QString Folder_Failure(const Folder& f) { return f.foreign_link ? Foreign_Link_Reason() : File_Error_Reason(f.err); }


// The names in the folder that have the pattern of the file's temporaries;
// with every_file, those of any file's (a file of more than one name may
// have a record beside another of its names).
QList<QByteArray> Temporaries_Of(const Folder& f, bool every_file = false) {
  QList<QByteArray> found;
  const int listed = ::openat(f.dir.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return found;
  DIR* dir = ::fdopendir(listed);
  if (!dir) {
    ::close(listed);
    return found;
  }
  while (const dirent* e = ::readdir(dir))
    if (every_file ? Is_Any_Temp_Name(e->d_name) : Is_Temp_Name(e->d_name, f.names.prefix))
      found << QByteArray(e->d_name);
  ::closedir(dir);
  return found;
}

// Where a record of a cut-off save of the file (with the status file) may
// be: beside its name, or beside any name in the folder when it has more.
QList<QByteArray> Record_Places(const Folder& f, const struct stat& file) {
  return Temporaries_Of(f, file.st_nlink > 1);
}

// Creates a new, empty temporary with the permission bits mode, and locks
// it for as long as the descriptor is open: a lock nobody holds is how a
// later save knows that a temporary was left behind and is no other save's
// at work. The descriptor, or -1 with errno set; *name gets its name.
int Create_Temporary(const Folder& f, mode_t mode, QByteArray* name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = f.names.prefix +
            QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(kTemp_Digits, '0') +
            kTemp_End;
    const int fd =
        ::openat(f.dir.fd, name->constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // A file system without locks saves all the same; its temporaries are
    // then never taken for left behind.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);  // another save is clearing it away just now
      continue;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {
      ::close(fd);  // cleared away before the lock was taken
      continue;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

// Removes name from the folder while it still names the file open as fd.
// True when it was removed.
bool Remove_Own(const Folder& f, const QByteArray& name, int fd) {
  struct stat st {}, named {};
  return ::fstat(fd, &st) == 0 && ::fstatat(f.dir.fd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         named.st_dev == st.st_dev && named.st_ino == st.st_ino && ::unlinkat(f.dir.fd, name.constData(), 0) == 0;
}

// Ends the record or note named name (open as fd) for good, where this user
// may: its maker (or root) empties it before its name goes, so that no other
// name of it (one a stranger gave it where the system lets anyone link any
// file) keeps its bytes to bring back later; anyone else removes only its
// last name. False when it still holds what it held.
bool End_Temporary(const Folder& f, const QByteArray& name, int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (st.st_uid != ::geteuid() && ::geteuid() != 0) return st.st_nlink == 1 && Remove_Own(f, name, fd);
  Fd_Closer out{::openat(f.dir.fd, name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  struct stat same {};
  if (out.fd < 0 || ::fstat(out.fd, &same) != 0 || same.st_dev != st.st_dev || same.st_ino != st.st_ino ||
      ::ftruncate(out.fd, 0) != 0)
    return false;
  Remove_Own(f, name, fd);
  return true;
}

// How long a load or a save waits for another process's hold on the file
// (a save writing into it, a load reading it) to end. Such holds last for
// one write or read of a file of at most a few megabytes.
constexpr qint64 kLock_Wait_Ms = 3000;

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
}  // namespace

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

namespace {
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

// Makes the folder's entries (a rename, a new or a removed file) reach the
// disk too. The file itself is on the disk whatever this returns, so a
// failure here changes nothing.
void Sync_Folder(const Folder& f) { ::fsync(f.dir.fd); }

// What became of a cut-off save of a file.
struct Cut_Off {
  enum Kind {
    None,       // no record of a cut-off save fits the file
    Put_Back,   // the file holds again the text it held before that save
    Unwritten,  // that text was read from the record; the file could not take it (err)
  } kind = None;
  int err = 0;
};

// Whether the record (of the file's identity) was made for the file by one
// of its names in the folder: the name it was saved by, or, for a file of
// more than one name, another of them.
bool Made_For(const Save_Record& r, const Folder& f, const struct stat& file) {
  if (r.file == f.names.file) return true;
  struct stat other {};
  return file.st_nlink > 1 && !r.file.contains('/') &&
         ::fstatat(f.dir.fd, r.file.constData(), &other, AT_SYMLINK_NOFOLLOW) == 0 && other.st_dev == file.st_dev &&
         other.st_ino == file.st_ino;
}

// What one load or save reads of the records and notes beside a file,
// beyond their heads: a few times the file's length. Records a user who may
// write the file heaps up beside it cost no more than that.
qint64 Read_Budget(qint64 file_size) { return 4 * file_size + 64 * 1024; }

// A whole record of the file, found beside it by Settle_Records.
struct Found_Record {
  QByteArray name, nonce;
  ino_t inode;
  enum { Done, Fitting, Other } kind;  // the file holds one of its texts; a mix of them; neither
  QByteArray old_text;                 // where Fitting
  bool stays;                          // this user may not end it
};

// Writes a note beside the file (with the status file, open as fd) that the
// records of the nonces are settled: 0, or the errno of the failure.
int Write_Note(const Folder& f, const struct stat& file, int fd, const QList<QByteArray>& nonces) {
  QByteArray name;
  Fd_Closer note{Create_Temporary(f, 0600, &name)};
  if (note.fd < 0) return errno;
  Let_Readers_Read(note.fd, file, fd);
  if (const int err = Put_Text(note.fd, Note_Bytes({Identity_Of(fd, file), nonces})); err != 0) {
    Remove_Own(f, name, note.fd);
    return err;
  }
  Sync_Folder(f);
  return 0;
}

// What the file's mark tells (Save_Mark): the save into the file whose
// record applies, if any. A file system without extended attributes keeps
// no mark: records are then judged by the file's content and the notes
// (Settle_By_Content).
struct File_Mark {
  bool supported = true;
  std::optional<Save_Mark> named;
};

File_Mark Read_Mark(int fd) {
  File_Mark m;
  char bytes[64];
  const ssize_t n = ::fgetxattr(fd, Save_Mark_Attribute, bytes, sizeof bytes);
  if (n >= 0)
    m.named = Mark_Of(QByteArray(bytes, static_cast<qsizetype>(n)));
  else if (errno == ENOTSUP || errno == EOPNOTSUPP)
    m.supported = false;
  return m;
}

// Sets the file's mark, or removes it: 0, or the errno of the failure.
int Set_Mark(int fd, const Save_Mark& mark) {
  const QByteArray bytes = Mark_Bytes(mark);
  return ::fsetxattr(fd, Save_Mark_Attribute, bytes.constData(), static_cast<size_t>(bytes.size()), 0) == 0 ? 0 : errno;
}

int Clear_Mark(int fd) { return ::fremovexattr(fd, Save_Mark_Attribute) == 0 || errno == ENODATA ? 0 : errno; }

// Puts the old text of a cut-off save back into the file (with the status
// file, open as fd): through fd when it was opened for writing, else
// through a descriptor of its own, opened by name and checked to be the
// same file.
Cut_Off Put_Back(const Folder& f, int fd, const struct stat& file, bool writable, const QByteArray& old_text) {
  Cut_Off result;
  Fd_Closer own{-1};
  int out = fd;
  if (!writable) {
    out = own.fd = ::openat(f.dir.fd, f.names.file.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    result.err = out < 0 ? errno : 0;
    struct stat same {};
    if (out >= 0 && (::fstat(out, &same) != 0 || same.st_dev != file.st_dev || same.st_ino != file.st_ino)) {
      out = -1;
      result.err = ESTALE;  // the name was given to another file meanwhile
    }
  }
  if (out >= 0) result.err = Put_Text(out, old_text);
  if (result.err != 0) {
    result.kind = Cut_Off::Unwritten;
    return result;
  }
  Sync_Folder(f);
  result.kind = Cut_Off::Put_Back;
  return result;
}

// Settles the records beside a file whose file system keeps marks. Only
// the record the file's mark names can apply: when the file holds a mix of
// its two texts, or its new text whole (that save never told its user it
// succeeded), its old text is put back; the mark is then removed and the
// record ended. A file that holds its old text needs only that. One the
// file holds neither text of was written since by other means: a load
// leaves it, mark and record, as they are. Records no mark names are done
// with, whoever may write the file today: a save about to write ends each
// it may, a load reads none of them.
Cut_Off Settle_By_Mark(const Folder& f, int fd, const struct stat& file, const std::optional<Save_Mark>& mark,
                       bool saving, QByteArray* now) {
  Cut_Off result;
  if (!mark && !saving) return result;
  File_Writers writers(file, fd);
  const File_Identity id = Identity_Of(fd, file);
  const qint64 budget = Read_Budget(now->size());
  bool marked_found = !mark;
  QSet<ino_t> ended;  // emptied, under every other name they have too
  for (const QByteArray& name : Record_Places(f, file)) {
    if (marked_found && !saving) break;
    int temp_fd = -1;
    const std::optional<Trusted_Temporary> t = Open_Trusted(f.dir.fd, name, writers, &temp_fd, mark ? &*mark : nullptr);
    Fd_Closer close_temp{temp_fd};
    if (!t || !(t->record ? t->record->id == id : t->note && *t->note == id)) continue;
    // A save at work holds its record's lock from its creation.
    if (::flock(temp_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    if (!marked_found && Named_By(*mark, *t)) {
      marked_found = true;
      const Record_Head& h = *t->record;
      if (QCryptographicHash::hash(*now, QCryptographicHash::Sha256) != h.old_sum) {
        // The mark names this record alone, and its head the lengths: its
        // old text is read whole, up to the largest a save reads.
        qint64 marked_budget = std::max(budget, 2 * std::max<qint64>(Largest_File_Text, now->size()) + 4096);
        const std::optional<Save_Record> texts = Read_Record_Texts(temp_fd, h, now->size(), &marked_budget, true);
        if (!texts || !Made_For(*texts, f, file) || !Fits(*texts, h.new_size, *now)) {
          // Written since by other means: the record has nothing to say
          // of this text. A save about to write replaces the mark.
          if (saving) End_Temporary(f, name, temp_fd);
          continue;
        }
        result = Put_Back(f, fd, file, saving, texts->old_text);
        *now = texts->old_text;
        if (result.kind == Cut_Off::Unwritten) return result;
      }
      // The file holds the old text. A reader who may not write the file
      // cannot remove the mark: it stays, and so does its record.
      if (Clear_Mark(fd) != 0 || Sync(fd) != 0) continue;
    } else if (!saving) {
      continue;
    }
    if (!ended.contains(t->st.st_ino) && End_Temporary(f, name, temp_fd)) ended.insert(t->st.st_ino);
  }
  return result;
}

// Settles the records beside a file whose file system keeps no marks, by
// the file's content and the notes: the records of cut-off saves
// of the file (open as fd, holding *now). A record fits when the file holds
// a mix of its two texts (Fits); the first that fits, is not settled by a
// note and whose save is not at work puts back the old text it keeps,
// through fd when it was opened for writing, else through a descriptor of
// its own; *now becomes that text. A file that holds one of a record's
// texts whole is no cut-off of it. The records that have done their work
// are ended where this user may (End_Temporary). A save about to write into
// the file (saving) settles every record of the file so: those it cannot
// end are named in a note of its own, written and synced before the file
// is touched (*note_err: the errno where it could not be), so that none of
// them applies to what the save writes; notes that name no record left
// are ended.
Cut_Off Settle_By_Content(const Folder& f, int fd, const struct stat& file, bool saving, QByteArray* now,
                          int* note_err) {
  Cut_Off result;
  const QList<QByteArray> found = Record_Places(f, file);
  if (found.isEmpty()) return result;
  File_Writers writers(file, fd);
  const File_Identity id = Identity_Of(fd, file);
  const QByteArray sum = QCryptographicHash::hash(*now, QCryptographicHash::Sha256);
  qint64 budget = Read_Budget(now->size());
  QList<Found_Record> records;  // those not ended as they were found
  struct Found_Note {
    QByteArray name;
    uid_t maker;
    std::optional<QSet<QByteArray>> nonces;  // where it could be read
  };
  QList<Found_Note> notes;
  QSet<ino_t> ended;  // emptied, under every other name they have too
  // Each is opened and its head read once. The texts of a record are read
  // only where the file holds neither of them whole, and within the budget.
  // One that has done its work (and, for a save about to write, any that
  // does not fit the file) is ended at once where this user may.
  for (const QByteArray& name : found) {
    int temp_fd = -1;
    const std::optional<Trusted_Temporary> t = Open_Trusted(f.dir.fd, name, writers, &temp_fd);
    Fd_Closer close_temp{temp_fd};
    if (t && t->note && *t->note == id) {
      const std::optional<QList<QByteArray>> nonces = Read_Note(temp_fd, *t, id, &budget);
      notes << Found_Note{name, t->st.st_uid,
                          nonces ? std::optional(QSet<QByteArray>(nonces->begin(), nonces->end())) : std::nullopt};
      continue;
    }
    if (!t || !t->record || !t->record->whole || t->record->id != id) continue;
    // A save at work holds its record's lock from its creation.
    if (::flock(temp_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    const Record_Head& h = *t->record;
    Found_Record r{name, h.nonce, t->st.st_ino, Found_Record::Other, {}, false};
    if (sum == h.old_sum || sum == h.new_sum) {
      r.kind = Found_Record::Done;
    } else if (const std::optional<Save_Record> texts = Read_Record_Texts(temp_fd, h, now->size(), &budget);
               texts && Made_For(*texts, f, file) && Fits(*texts, h.new_size, *now)) {
      r.kind = Found_Record::Fitting;
      r.old_text = texts->old_text;
    }
    if (r.kind == Found_Record::Done || (saving && r.kind == Found_Record::Other)) {
      if (ended.contains(r.inode)) continue;
      if (End_Temporary(f, name, temp_fd)) {
        ended.insert(r.inode);
        continue;
      }
      r.stays = true;
    }
    records << r;
  }
  // The records the notes settle; where the notes could not all be read,
  // none is applied.
  QSet<QByteArray> settled, settled_by_others;
  bool all_read = true;
  for (const Found_Note& n : notes) {
    all_read = all_read && n.nonces;
    if (!n.nonces) continue;
    settled.unite(*n.nonces);
    if (n.maker != ::geteuid()) settled_by_others.unite(*n.nonces);
  }
  for (Found_Record& r : records) {
    if (r.kind == Found_Record::Fitting && settled.contains(r.nonce)) r.kind = Found_Record::Done;
    if (r.kind != Found_Record::Fitting || !all_read || result.kind != Cut_Off::None) continue;
    result = Put_Back(f, fd, file, saving, r.old_text);
    *now = r.old_text;
    if (result.kind == Cut_Off::Unwritten) return result;
    r.kind = Found_Record::Done;
  }
  // A load leaves a record that fits none of the file's texts; a save about
  // to write settles every one.
  QSet<QByteArray> left;  // the nonces of the records still beside the file
  for (const Found_Record& r : records) {
    if ((r.kind != Found_Record::Done && !saving) || ended.contains(r.inode)) continue;
    if (!r.stays) {
      int temp_fd = -1;
      const std::optional<Trusted_Temporary> t = Open_Trusted(f.dir.fd, r.name, writers, &temp_fd);
      Fd_Closer close_temp{temp_fd};
      if (t && t->record && t->record->nonce == r.nonce && End_Temporary(f, r.name, temp_fd)) {
        ended.insert(r.inode);
        continue;
      }
    }
    left.insert(r.nonce);
  }
  if (!saving) return result;
  // The save's one note names every record left that no other user's note
  // names: this user's earlier notes of the file are then needed no more.
  // A note whose records are all gone has ended for good.
  const QSet<QByteArray> unsettled = left - settled_by_others;
  if (!unsettled.isEmpty()) {
    *note_err = Write_Note(f, file, fd, QList<QByteArray>(unsettled.begin(), unsettled.end()));
    if (*note_err != 0) return result;
  }
  for (const Found_Note& n : notes) {
    if (n.maker != ::geteuid() && (!n.nonces || left.intersects(*n.nonces))) continue;
    int note_fd = -1;
    const std::optional<Trusted_Temporary> t = Open_Trusted(f.dir.fd, n.name, writers, &note_fd);
    Fd_Closer close_note{note_fd};
    if (t && t->note) End_Temporary(f, n.name, note_fd);
  }
  return result;
}


// With the file's exclusive lock held: settles the records of cut-off saves
// of the file (open as fd, holding *now), by its mark where its file system
// keeps one (Settle_By_Mark), else by its content (Settle_By_Content). A
// save about to write into the file (saving, fd open for writing) settles
// every record of it; a load (fd open for reading) puts an old text back
// through a descriptor of its own.
Cut_Off Settle_Records(const Folder& f, int fd, bool saving, QByteArray* now, int* note_err) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return {};
  const File_Mark mark = Read_Mark(fd);
  if (mark.supported) return Settle_By_Mark(f, fd, file, mark.named, saving, now);
  return Settle_By_Content(f, fd, file, saving, now, note_err);
}

// Whether an open may find a cut-off save of the file (open as fd, with
// the status st) to settle: the file is marked, or, where its file system
// keeps no marks, temporaries lie beside it.
bool May_Find_Cut_Off(const Folder& f, int fd, const struct stat& st) {
  const File_Mark mark = Read_Mark(fd);
  return mark.supported ? mark.named.has_value() : !Record_Places(f, st).isEmpty();
}

// The words telling the user that the last save of the file had been cut
// off, and what became of it; none when nothing was found.
QString Cut_Off_Note(const Cut_Off& c, const QString& path) {
  if (c.kind == Cut_Off::None) return {};
  const QString name = QFileInfo(path).fileName();
  if (c.kind == Cut_Off::Put_Back)
    return Lang_Pick(
        QString::fromUtf8("上次保存“%1”时在完成之前被中断，现已用该次保存留在文件旁的副本恢复为保存之前的内容。").arg(name),
        QString("The last save of \"%1\" was cut off before it was complete; the text the file held before it has "
                "now been put back from the copy that save kept beside the file.")
            .arg(name));
  const QString reason = File_Error_Reason(c.err);
  return Lang_Pick(QString::fromUtf8("上次保存“%1”时在完成之前被中断。已从该次保存留在文件旁的副本读出保存之前的内容，"
                                     "但文件本身无法恢复（%2）。")
                       .arg(name, reason),
                   QString("The last save of \"%1\" was cut off before it was complete. The text the file held "
                           "before it was read from the copy that save kept beside the file; the file itself could "
                           "not be put back (%2).")
                       .arg(name, reason));
}

// What became of a save into the file itself: done; refused, as another
// process holds the file's lock; or failed with err (an errno value).
struct Save_State {
  enum { Done, Busy, Failed } state;
  int err;
  static Save_State Of(int err) { return {err == 0 ? Done : Failed, err}; }
};

// Puts text into the existing file itself, which keeps its owner, group,
// permissions, attributes and links. With the file locked, the records of
// earlier saves of it are settled first (Settle_Records); then the record
// of this save goes into the temporary open as record_fd (named record,
// writable by this user alone, and made readable to those who may read the
// file) and is synced before the file is touched. The room the file grows
// by is taken first, where the system allows, so that a full disk or quota
// fails before the file is touched; a write that fails later puts the old
// bytes back. The record is ended once the file holds the whole text, or
// the old one again; only a file left damaged keeps it, and the next open
// puts the old text back from it. The file is read only up to limit. Done,
// Busy (another process holds the file's lock), or Failed with the errno
// (EOVERFLOW: the file is larger than limit; ESTALE: the name no longer
// names the file the save found, open as found).
Save_State Save_In_Place(const Folder& f, const struct stat& found, int record_fd, const QByteArray& record,
                         const QByteArray& text, qint64 limit, Cut_Off* cut_off) {
  // Opened without blocking, and checked to be the file the save found:
  // a FIFO or another file put under the name meanwhile is not written.
  const int fd = ::openat(f.dir.fd, f.names.file.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    Remove_Own(f, record, record_fd);
    return Save_State::Of(err);
  }
  // Declared first, gone last: the record is ended before the lock goes.
  Fd_Closer close_file{fd};
  bool keep_record = false;
  struct End_Record {
    const Folder& f;
    const QByteArray& name;
    int fd;
    const bool& keep;
    ~End_Record() {
      if (keep) return;
      [[maybe_unused]] const int emptied = ::ftruncate(fd, 0);
      Remove_Own(f, name, fd);
    }
  } end_record{f, record, record_fd, keep_record};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Save_State::Of(errno);
  if (!S_ISREG(st.st_mode)) return Save_State::Of(EINVAL);
  if (st.st_dev != found.st_dev || st.st_ino != found.st_ino) return Save_State::Of(ESTALE);
  if (!Lock_File(fd, LOCK_EX)) return {Save_State::Busy, 0};
  QByteArray before;
  if (const int err = Read_Up_To(fd, limit + 1, &before); err != 0) return Save_State::Of(err);
  if (before.size() > limit) return Save_State::Of(EOVERFLOW);
  int note_err = 0;
  *cut_off = Settle_Records(f, fd, true, &before, &note_err);
  if (cut_off->kind == Cut_Off::Unwritten) {
    // The reason is this save's: it fails, the record stays for later.
    cut_off->kind = Cut_Off::None;
    return Save_State::Of(cut_off->err);
  }
  if (note_err != 0) return Save_State::Of(note_err);
  Let_Readers_Read(record_fd, st, fd);
  const QByteArray record_bytes = Record_Bytes({f.names.file, Identity_Of(fd, st), before, text});
  if (const int err = Put_Text(record_fd, record_bytes); err != 0) return Save_State::Of(err);
  Sync_Folder(f);
  // The file is marked with the record before a byte of it changes, and
  // the mark goes once the whole new text is on the disk: only then has the
  // save succeeded. Until then the record applies, whatever the file holds.
  struct stat maker {};
  if (::fstat(record_fd, &maker) != 0) return Save_State::Of(errno);
  const Save_Mark mark{Record_Head_Sum(record_bytes), maker.st_uid};
  int err = Set_Mark(fd, mark);
  const bool marked = err == 0;
  if (err == ENOTSUP || err == EOPNOTSUPP) err = 0;  // a file system without marks: settled by content
  if (marked) err = Sync(fd);
  if (err != 0) {
    keep_record = marked && Clear_Mark(fd) != 0;
    return Save_State::Of(err);
  }
#ifdef __linux__
  if (text.size() > before.size() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(text.size())) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
    err = errno;
    keep_record = marked && Clear_Mark(fd) != 0;
    return Save_State::Of(err);
  }
#endif
  err = Put_Text(fd, text);
  if (err == 0 && marked) err = Clear_Mark(fd);
  if (err == 0 && marked) err = Sync(fd);
  if (err == 0) return {Save_State::Done, 0};
  // A save that fails leaves the old text: put back now, or by the next
  // open from the record, which the file names again first.
  if (marked && Set_Mark(fd, mark) != 0) {
    keep_record = true;
    return Save_State::Of(err);
  }
  keep_record = Put_Text(fd, before) != 0 || (marked && (Clear_Mark(fd) != 0 || Sync(fd) != 0));
  return Save_State::Of(err);
}

// Removes what earlier saves of this file left behind, and nothing else:
// names of exactly the program's own pattern for this file, regular files
// no save holds locked, that are either this user's own of one name, or
// records and notes of the file the save found (found; none for a new
// file) that may be trusted as such. Records and notes of the file now
// under the name (open as live_fd, with the status live) are settled only
// under its lock, by the saves into it: they are left. One the user may not
// open (another user's, still private to its maker) cannot be told from a
// save at work, and stays.
void Remove_Left_Temporaries(const Folder& f, int live_fd, const struct stat& live, const File_Identity* found) {
  const QList<QByteArray> names = Temporaries_Of(f);
  if (names.isEmpty()) return;
  File_Writers writers(live, live_fd);
  const File_Identity live_id = Identity_Of(live_fd, live);
  for (const QByteArray& name : names) {
    const int fd = ::openat(f.dir.fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    Fd_Closer close_temp{fd};
    // Remove_Own removes it only while the name still names the file opened here.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;
    int trusted_fd = -1;
    const std::optional<Trusted_Temporary> t = Open_Trusted(f.dir.fd, name, writers, &trusted_fd);
    Fd_Closer close_trusted{trusted_fd};
    auto of = [&t](const File_Identity& id) {
      return t && ((t->record && t->record->id == id) || (t->note && *t->note == id));
    };
    if (of(live_id) && (t->note || t->record->whole)) continue;
    if ((st.st_uid == ::geteuid() && st.st_nlink == 1) || (found && of(*found))) Remove_Own(f, name, fd);
  }
}

// The reason given when another process holds the file's lock.
QString Busy_Reason() { return Lang_Pick("另一次保存正在写入此文件", "another save is writing to the file just now"); }

// Why a temporary could not be made beside the file (errno err): where a
// save may write the file but not put its temporary beside it, the
// folder's fault.
QString Temporary_Failure(bool replacing, int err) {
  if (replacing && (err == EACCES || err == EPERM))
    return Lang_Pick("文件所在的文件夹不允许在文件旁保存（没有访问权限）",
                     "the folder does not allow a save beside the file (permission denied)");
  return Failure_Words(err);
}

// Opens the file under the file's name in the folder, for its status (into
// *st), attributes and identity: to read, or where it may not be read, to
// write (a save has checked that it may). -1 with errno set; EINVAL where
// it is no regular file.
int Open_Found(const Folder& f, struct stat* st) {
  const char* name = f.names.file.constData();
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::openat(f.dir.fd, name, O_RDONLY | kFlags);
  if (fd < 0 && errno == EACCES) fd = ::openat(f.dir.fd, name, O_WRONLY | kFlags);
  if (fd < 0) return -1;
  if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    const int err = S_ISREG(st->st_mode) ? errno : EINVAL;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}
#endif
}  // namespace

bool Write_Whole_File(const QString& path, const QByteArray& text, QString* why, QString* note) {
  auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  if (note) note->clear();
#ifdef Q_OS_UNIX
  // Not QSaveFile: its commit can report success after its last buffered
  // write failed, with the empty temporary already renamed over the old
  // file. Every call here is checked, and the old file is replaced only once
  // the whole new text is on the disk.
  // A name ending in '/' names a folder: the load refuses it as the system
  // does (a file under it is no folder), and so does the save, which would
  // otherwise walk past the '/' to the file.
  if (path.endsWith('/')) {
    struct stat named {};
    if (::stat(QFile::encodeName(path).constData(), &named) != 0) return fail(File_Error_Reason(errno));
    return fail(File_Error_Reason(S_ISDIR(named.st_mode) ? EISDIR : ENOTDIR));
  }
  const Folder f = Folder_Of(path);
  if (f.dir.fd < 0) return fail(Folder_Failure(f));
  const int dir = f.dir.fd;
  const char* name = f.names.file.constData();
  struct stat old {};
  const bool replacing = ::fstatat(dir, name, &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return fail(File_Error_Reason(EISDIR));
  if (replacing && !S_ISREG(old.st_mode)) return fail(Not_Regular_Reason());
  // The rename below needs leave to write the folder, not the file: a file
  // the user has made read-only would be replaced all the same. Whoever may
  // not write the file may not replace it either (root may write any file,
  // and still does).
  if (replacing && ::faccessat(dir, name, W_OK, AT_EACCESS) != 0) return fail(File_Error_Reason(errno));
  // The file found: what it carries goes to the file that replaces it, and
  // its identity tells the records of it from others'.
  Fd_Closer found{replacing ? Open_Found(f, &old) : -1};
  if (replacing && found.fd < 0)
    return fail(errno == EINVAL ? Not_Regular_Reason() : File_Error_Reason(errno));
  const std::optional<File_Identity> found_id =
      replacing ? std::optional<File_Identity>(Identity_Of(found.fd, old)) : std::nullopt;
  // A file that the new one cannot stand in for (another owner's, which
  // only root may give away; one with an attribute the user may not set; a
  // file mounted over a name, which no rename can replace; a file of more
  // than one name, which a rename would split in two) gets the new text
  // itself, the record of the save beside it until all of it is there.
  // docs/saving.md tells both ways.
  bool in_place = replacing && old.st_nlink > 1;
  int err = 0;
  QByteArray temp;
  // The file under the name once the save is done: the temporary renamed
  // over it, or the file found.
  Fd_Closer temp_fd{-1};
  if (!in_place) {
    // A temporary of a file being replaced is its maker's alone until it
    // carries the file's owner and group (Carries): whoever may not read
    // the file never reads it. A new file's takes what any new file would.
    temp_fd.fd = Create_Temporary(f, replacing ? 0600 : 0666, &temp);
    if (temp_fd.fd < 0) return fail(Temporary_Failure(replacing, errno));
    in_place = replacing && !Carries(temp_fd.fd, old, found.fd);
    if (!in_place) {
      err = Put_All(temp_fd.fd, text);
      if (err == 0) err = Sync(temp_fd.fd);
      if (err == 0 && ::renameat(dir, temp.constData(), dir, name) != 0) {
        err = errno;
        in_place = replacing && (err == EBUSY || err == EXDEV);
        if (in_place) err = 0;
      }
      // The temporary's lock would be the file's now.
      if (err == 0 && !in_place) ::flock(temp_fd.fd, LOCK_UN);
    }
    // One that may have been widened never becomes a record.
    if (in_place || err != 0) {
      Remove_Own(f, temp, temp_fd.fd);
      temp_fd.Close();
    }
  }
  Cut_Off cut_off;
  if (in_place) {
    Fd_Closer record_fd{Create_Temporary(f, 0600, &temp)};
    if (record_fd.fd < 0) return fail(Temporary_Failure(true, errno));
    // The file is read up to the largest file of the program's kinds or
    // this save's text.
    const Save_State saved = Save_In_Place(f, old, record_fd.fd, temp, text,
                                           std::max<qint64>(Largest_File_Text, text.size()), &cut_off);
    if (saved.state == Save_State::Busy) {
      if (note) *note = Cut_Off_Note(cut_off, path);
      return fail(Busy_Reason());
    }
    err = saved.err;
  }
  if (note) *note = Cut_Off_Note(cut_off, path);
  if (err != 0) return fail(Failure_Words(err));
  Sync_Folder(f);
  const int live_fd = in_place ? found.fd : temp_fd.fd;
  struct stat live {};
  if (::fstat(live_fd, &live) == 0) Remove_Left_Temporaries(f, live_fd, live, found_id ? &*found_id : nullptr);
  return true;
#else
  QSaveFile f(path);
  errno = 0;
  if (!f.open(QIODevice::WriteOnly)) {
    const int err = errno;
    return fail(QFileInfo(path).isDir() ? File_Error_Reason(EISDIR) : Failure_Words(err));
  }
  errno = 0;
  // flush() pushes out what write() only buffered; commit() alone may not
  // report that it failed.
  if (f.write(text) != text.size() || !f.flush()) {
    const int err = errno;
    f.cancelWriting();
    return fail(Failure_Words(err ? err : ENOSPC));
  }
  errno = 0;
  if (!f.commit()) return fail(Failure_Words(errno));
  return true;
#endif
}

bool Read_Bounded_File(const QString& path, qint64 cap, QByteArray* out, QString* why, QString* note) {
  auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  auto fail2 = [&](const char* zh, const char* en) { return fail(Lang_Pick(zh, en)); };
  if (note) note->clear();
#ifdef Q_OS_UNIX
  const Folder f = Folder_Of(path);
  if (f.foreign_link) return fail(Folder_Failure(f));
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  // A name that leads to no file says why: none there, a name too long, a
  // path through a file.
  if (::stat(name.constData(), &st) != 0)
    return errno == ENOENT ? fail2("文件不存在", "the file does not exist") : fail(File_Error_Reason(errno));
  if (!S_ISREG(st.st_mode)) return fail(Not_Regular_Reason());
  if (st.st_size > cap) return fail2("文件太大", "the file is too large");
  if (f.dir.fd < 0) return fail(Folder_Failure(f));
  // Opened without blocking and checked again on the open descriptor: a name
  // swapped for a FIFO or a device after the check above is still refused.
  Fd_Closer file{
      ::openat(f.dir.fd, f.names.file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return fail(File_Error_Reason(errno));
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail(Not_Regular_Reason());
  // A save writing into the file holds its lock: the load waits for it to
  // end, so that it reads the old or the complete new text, never a file
  // half-written. A save cut off while it wrote into the file left its
  // record beside it: where one may be, the load takes the lock for itself
  // alone and puts the old text back before the text is taken. One that
  // appears while the load reads (a save cut off just then) is looked for
  // once more that way.
  QByteArray data;
  bool look = false;
  for (int pass = 0; pass < 2; ++pass) {
    look = pass == 1 || May_Find_Cut_Off(f, file.fd, st);
    if (!Lock_File(file.fd, look ? LOCK_EX : LOCK_SH)) return fail(Busy_Reason());
    if (const int err = Read_Up_To(file.fd, cap + 1, &data); err != 0)
      return fail(Lang_Pick(QString::fromUtf8("文件读取失败：") + File_Error_Reason(err),
                            "the file cannot be read: " + File_Error_Reason(err)));
    if (data.size() > cap) return fail2("文件太大", "the file is too large");
    if (look || !May_Find_Cut_Off(f, file.fd, st)) break;
    ::flock(file.fd, LOCK_UN);
  }
  Cut_Off cut_off;
  int unused = 0;
  if (look) cut_off = Settle_Records(f, file.fd, false, &data, &unused);
  file.Close();
  if (note) *note = Cut_Off_Note(cut_off, path);
  *out = std::move(data);
  return true;
#else

  const QFileInfo info(path);
  if (!info.exists()) return fail2("文件不存在", "the file does not exist");
  if (!info.isFile()) return fail(Not_Regular_Reason());
  if (info.size() > cap) return fail2("文件太大", "the file is too large");
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return fail2("文件无法打开", "the file cannot be opened");
  errno = 0;
  QByteArray data = f.read(cap + 1);
  if (f.error() != QFile::NoError) {
    if (errno == 0) return fail2("文件读取失败", "the file cannot be read");
    return fail(Lang_Pick(QString::fromUtf8("文件读取失败：") + File_Error_Reason(errno),
                          "the file cannot be read: " + File_Error_Reason(errno)));
  }
  if (data.size() > cap) return fail2("文件太大", "the file is too large");
  *out = std::move(data);
  return true;
#endif
}
