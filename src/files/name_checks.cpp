#include "name_checks.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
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

QString Not_Regular_Reason() { return Lang_Pick("不是普通文件", "it is not a regular file"); }

#ifdef Q_OS_UNIX
namespace {
// Why a save or a load does not follow a link at the file's name.
QString Foreign_Link_Reason() {
  return Lang_Pick("该名称是其他用户在共享文件夹中建立的链接",
                   "the name is a link that another user made in a shared folder");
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
}  // namespace

QString Replaced_Reason() {
  return Lang_Pick("文件已在此期间被另一个文件替换", "the file was replaced by another one meanwhile");
}

QString Folder_Named_Reason(const QString& path) {
  // The load refuses such a name as the system does (a file under it is no
  // folder), and so does the save, which would otherwise walk past the '/'
  // or the "." to the file.
  if (const QString last = path.section('/', -1); !last.isEmpty() && last != "." && last != "..") return {};
  struct stat named {};
  if (::stat(QFile::encodeName(path).constData(), &named) != 0) return File_Error_Reason(errno);
  return File_Error_Reason(S_ISDIR(named.st_mode) ? EISDIR : ENOTDIR);
}

QString Folder_Failure(const Folder& f) { return f.foreign_link ? Foreign_Link_Reason() : File_Error_Reason(f.err); }

QString Link_Words(uid_t maker) { return maker == ::geteuid() ? Replaced_Reason() : Foreign_Link_Reason(); }

QString Name_Now_Words(const Name_Now& now) {
  if (now.link_by) return Link_Words(*now.link_by);
  return now.replaced ? Replaced_Reason() : QString();
}

QString Under_Name_Failure(const Folder& f, int err) {
  if (QString link = Name_Now_Words(Look_Under_Name(f)); !link.isEmpty()) return link;
  return File_Error_Reason(err);
}

// As the system guards opens that create where it protects regular files
// (fs.protected_regular=1), whatever it is set to, and for root too: in a
// sticky folder that anyone may write, only a file of the saver's own or of
// the folder's owner receives a save. Anyone else's may have been put under
// the name ahead of time by a stranger, who would then read the saver's
// text. Nor does a file of more than one name there, whoever's it is: a
// stranger may have made the name as a second name of a file kept elsewhere
// (the saver's own notes, say), and the save, which writes such a file
// itself, would write over that file. A folder only a group may write
// (1770, 3770) is left to its group, whose members save into each other's
// files there.
QString Planted_Reason(const Folder& f, const struct stat& file) {
  struct stat folder {};
  if (::fstat(f.dir.fd, &folder) != 0) return File_Error_Reason(errno);
  if (!(folder.st_mode & S_ISVTX) || !(folder.st_mode & S_IWOTH)) return {};
  if (file.st_uid != ::geteuid() && file.st_uid != folder.st_uid)
    return Lang_Pick("该文件属于其他用户，且所在文件夹任何人都可写入；请以其他名称保存",
                     "the file belongs to another user, in a folder that anyone may write; save it under another name");
  if (file.st_nlink > 1)
    return Lang_Pick("该文件还有另一个名称，且所在文件夹任何人都可写入；请以其他名称保存",
                     "the file has another name as well, in a folder that anyone may write; save it under another "
                     "name");
  return {};
}

QString Judge_Found_File(const Folder& f, Found_File* found) {
  const int dir = f.dir.fd;
  const char* name = f.names.file.constData();
  struct stat& st = found->st;
  found->exists = ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (!found->exists) return {};
  if (S_ISDIR(st.st_mode)) return File_Error_Reason(EISDIR);
  if (S_ISLNK(st.st_mode)) return Link_Words(st.st_uid);
  if (!S_ISREG(st.st_mode)) return Not_Regular_Reason();
  if (QString planted = Planted_Reason(f, st); !planted.isEmpty()) return planted;
  // The rename of a save needs leave to write the folder, not the file: a
  // file the user has made read-only would be replaced all the same.
  // Whoever may not write the file may not replace it either (root may
  // write any file, and still does).
  if (::faccessat(dir, name, W_OK, AT_EACCESS) != 0) return Under_Name_Failure(f, errno);
  // The file found: what it carries goes to the file that replaces it, and
  // its identity tells the records of it from others'.
  found->fd.fd = Open_Found(f, &st);
  if (found->fd.fd < 0) {
    const int err = errno;
    if (QString link = Name_Now_Words(Look_Under_Name(f)); !link.isEmpty()) return link;
    return err == EINVAL ? Not_Regular_Reason() : File_Error_Reason(err);
  }
  // Judged again on the file opened, in case another was put under the
  // name meanwhile: by a rename, the new file takes its owner, group and
  // mode (a stranger's owner would let the stranger read the text), and
  // written into, it is the file the save checks it writes (the save into
  // the file itself judges it once more, with its lock held).
  if (QString planted = Planted_Reason(f, st); !planted.isEmpty()) return planted;
  found->id = Identity_Of(found->fd.fd, st);
  return {};
}
#endif
