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

#include "files/fd_calls.h"
#include "files/file_attributes.h"
#include "files/save_record.h"
#include "files/settle.h"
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

// Why a load could not read the file (errno err).
QString Read_Failure(int err) {
  return Lang_Pick(QString::fromUtf8("文件读取失败：") + File_Error_Reason(err),
                   "the file cannot be read: " + File_Error_Reason(err));
}

#ifdef Q_OS_UNIX
// Why a save or a load does not follow a link at the file's name.
QString Foreign_Link_Reason() {
  return Lang_Pick("该名称是其他用户在共享文件夹中建立的链接",
                   "the name is a link that another user made in a shared folder");
}

// Why the path leads to no folder.
QString Folder_Failure(const Folder& f) { return f.foreign_link ? Foreign_Link_Reason() : File_Error_Reason(f.err); }

// Why a save may not write into the existing file with the status file,
// found in the folder f; empty when it may. As the system guards opens that
// create where it protects regular files (fs.protected_regular=1), whatever
// it is set to, and for root too: in a sticky folder that anyone may write,
// only a file of the saver's own or of the folder's owner receives a save.
// Anyone else's may have been put under the name ahead of time by a
// stranger, who would then read the saver's text. Nor does a file of more
// than one name there, whoever's it is: a stranger may have made the name
// as a second name of a file kept elsewhere (the saver's own notes, say),
// and the save, which writes such a file itself, would write over that
// file. A folder only a group may write (1770, 3770) is left to its group,
// whose members save into each other's files there.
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

// The note of a save whose text is under the name, where the disk did not
// confirm the change to the folder (the system error err): a crash or a
// power cut may still undo the save, so it is neither done for sure nor
// failed with the earlier text kept.
QString Unsynced_Note(const QString& path, int err) {
  const QString name = QFileInfo(path).fileName();
  return Lang_Pick(QString::fromUtf8("“%1”已保存，但磁盘未能确认文件所在文件夹的更改（%2），"
                                     "因此系统崩溃或断电后此次保存可能丢失。")
                       .arg(name, File_Error_Reason(err)),
                   QString("The save of \"%1\" went through, but the disk did not confirm the change to the file's "
                           "folder (%2), so the save may not survive a crash or a power cut.")
                       .arg(name, File_Error_Reason(err)));
}

// Why a save or a load found that the name no longer names the file it
// began with: another file was put in its place meanwhile (another user's
// save by a rename, say), which the system would report as a network
// file gone stale.
QString Replaced_Reason() {
  return Lang_Pick("文件已在此期间被另一个文件替换", "the file was replaced by another one meanwhile");
}

// Why a save or a load found a link under the file's name where the walk
// found none (one put there meanwhile, which nothing follows any more): in
// the link words where another user made it, as a name replaced meanwhile
// where the user made it. Empty where no link stands under the name.
QString Link_Reason(const struct stat& found) {
  if (!S_ISLNK(found.st_mode)) return {};
  return found.st_uid == ::geteuid() ? Replaced_Reason() : Foreign_Link_Reason();
}
QString Link_Found_Reason(const Folder& f) {
  struct stat found {};
  if (::fstatat(f.dir.fd, f.names.file.constData(), &found, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return Link_Reason(found);
}

// The words for a file that a save into it left unfinished, where the text
// it held before cannot be put back (c.Not_Put_Back()): as a note, once the
// file was read as it is, or as the reason a load refuses it.
QString Unfinished_Words(const Cut_Off& c, const QString& path, bool as_note) {
  const QString name = QFileInfo(path).fileName();
  // Only a mark tells for sure that a save did not finish; without marks,
  // a record whose maker may not write the file cannot be told from one
  // that a user who never could made.
  const bool marked = c.kind == Cut_Off::Copy_Missing;
  QString words =
      marked ? Lang_Pick(QString::fromUtf8("上次保存“%1”未能完成，文件中可能有部分是该次保存的新内容，"
                                           "且此文件名旁没有可读取的保存之前内容的副本")
                             .arg(name),
                         QString("the last save of \"%1\" did not finish, so the file may hold part of that save's "
                                 "new text, and no copy of the text it held before can be read beside this name of "
                                 "the file")
                             .arg(name))
             : Lang_Pick(QString::fromUtf8("上次保存“%1”可能未能完成，文件中可能有部分是该次保存的新内容，"
                                           "而保存之前内容的唯一副本由现在无权写入此文件的用户建立")
                             .arg(name),
                         QString("the last save of \"%1\" may not have finished, so the file may hold part of that "
                                 "save's new text, and the only copy of the text it held before was made by a user "
                                 "who may not write the file now")
                             .arg(name));
  if (!as_note) return words;
  words[0] = words[0].toUpper();
  return words + Lang_Pick(QString::fromUtf8("。已按文件现有内容读入。"), ". The file was read as it is.");
}

// The words telling the user that the last save of the file had been cut
// off, and what became of it; none when nothing was found.
QString Cut_Off_Note(const Cut_Off& c, const QString& path) {
  if (c.Not_Put_Back()) return Unfinished_Words(c, path, true);
  if (c.kind != Cut_Off::Put_Back && c.kind != Cut_Off::Unwritten) return {};
  const QString name = QFileInfo(path).fileName();
  if (c.kind == Cut_Off::Put_Back)
    return Lang_Pick(
        QString::fromUtf8("上次保存“%1”时在完成之前被中断，现已用该次保存留在文件旁的副本恢复为保存之前的内容。").arg(name),
        QString("The last save of \"%1\" was cut off before it was complete; the text the file held before it has "
                "now been put back from the copy that save kept beside the file.")
            .arg(name));
  const QString reason = c.replaced ? Replaced_Reason() : File_Error_Reason(c.err);
  return Lang_Pick(QString::fromUtf8("上次保存“%1”时在完成之前被中断。已从该次保存留在文件旁的副本读出保存之前的内容，"
                                     "但文件本身无法恢复（%2）。")
                       .arg(name, reason),
                   QString("The last save of \"%1\" was cut off before it was complete. The text the file held "
                           "before it was read from the copy that save kept beside the file; the file itself could "
                           "not be put back (%2).")
                       .arg(name, reason));
}

// The reason given when another process holds the file's lock.
QString Busy_Reason() { return Lang_Pick("另一次保存正在写入此文件", "another save is writing to the file just now"); }

// What became of a save into the file itself: done; refused, with why (as
// another process holds the file's lock, as the name names another file
// than the one the save found, or as the file may not receive a save); or
// failed with err (an errno value).
struct Save_State {
  enum { Done, Refused, Failed } state;
  int err;
  QString why = {};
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
// puts the old text back from it. The file is read only up to limit.
// Done; Refused, with its words, where the name no longer names the file
// the save found (open as found), or names a link now, where another
// process holds the file's lock, or where the file, judged again with its
// lock held, may not receive a save (Planted_Reason: another user's, or one
// of more than one name, in a folder anyone may write); or Failed with the
// errno (EOVERFLOW: the file is larger than limit).
Save_State Save_In_Place(const Folder& f, const struct stat& found, int record_fd, const QByteArray& record,
                         const QByteArray& text, qint64 limit, Cut_Off* cut_off) {
  // Opened without blocking, and checked to be the file the save found:
  // a FIFO or another file put under the name meanwhile is not written.
  const int fd = ::openat(f.dir.fd, f.names.file.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    Remove_Own(f, record, record_fd);
    if (QString link = Link_Found_Reason(f); !link.isEmpty()) return {Save_State::Refused, 0, std::move(link)};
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
  if (st.st_dev != found.st_dev || st.st_ino != found.st_ino) return {Save_State::Refused, 0, Replaced_Reason()};
  if (!Lock_File(fd, LOCK_EX)) return {Save_State::Refused, 0, Busy_Reason()};
  // Judged once more on the file that gets the text, with its lock held: a
  // second name given to it meanwhile counts as one it had from the start.
  if (::fstat(fd, &st) != 0) return Save_State::Of(errno);
  if (QString planted = Planted_Reason(f, st); !planted.isEmpty()) return {Save_State::Refused, 0, std::move(planted)};
  QByteArray before;
  if (const int err = Read_Up_To(fd, limit + 1, &before); err != 0) return Save_State::Of(err);
  if (before.size() > limit) return Save_State::Of(EOVERFLOW);
  // A mark that cannot be read fails the save as a failed read of the file
  // would: what the file holds cannot be judged, and nothing is written.
  int settle_err = 0;
  *cut_off = Settle_Records(f, fd, true, limit, &before, &settle_err);
  if (cut_off->kind == Cut_Off::Unwritten) {
    // The reason is this save's: it fails, the record stays for later.
    cut_off->kind = Cut_Off::None;
    return Save_State::Of(cut_off->err);
  }
  if (settle_err != 0) return Save_State::Of(settle_err);
  Let_Readers_Read(record_fd, st, fd);
  const QByteArray record_bytes = Record_Bytes({f.names.file, Identity_Of(fd, st), before, text});
  if (const int err = Put_Text(record_fd, record_bytes); err != 0) return Save_State::Of(err);
  // The record's name must outlast a crash before the file is marked with
  // it: else a crash in the midst of the write would leave a mark whose
  // record is gone. The file is untouched still, so this save fails.
  if (const int err = Sync_Folder(f); err != 0) return Save_State::Of(err);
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
  // A name ending in '/' names a folder, and so does one whose last part is
  // "." or "..": the load refuses it as the system does (a file under it is
  // no folder), and so does the save, which would otherwise walk past the
  // '/' or the "." to the file.
  if (const QString last = path.section('/', -1); last.isEmpty() || last == "." || last == "..") {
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
  if (const QString link = replacing ? Link_Reason(old) : QString(); !link.isEmpty()) return fail(link);
  if (replacing && !S_ISREG(old.st_mode)) return fail(Not_Regular_Reason());
  if (const QString planted = replacing ? Planted_Reason(f, old) : QString(); !planted.isEmpty())
    return fail(planted);
  // The rename below needs leave to write the folder, not the file: a file
  // the user has made read-only would be replaced all the same. Whoever may
  // not write the file may not replace it either (root may write any file,
  // and still does).
  if (replacing && ::faccessat(dir, name, W_OK, AT_EACCESS) != 0) {
    const int err = errno;
    if (const QString link = Link_Found_Reason(f); !link.isEmpty()) return fail(link);
    return fail(File_Error_Reason(err));
  }
  // The file found: what it carries goes to the file that replaces it, and
  // its identity tells the records of it from others'.
  Fd_Closer found{replacing ? Open_Found(f, &old) : -1};
  if (replacing && found.fd < 0) {
    const int err = errno;
    if (const QString link = Link_Found_Reason(f); !link.isEmpty()) return fail(link);
    return fail(err == EINVAL ? Not_Regular_Reason() : File_Error_Reason(err));
  }
  // Judged again on the file opened, in case another was put under the name
  // meanwhile: by a rename, the new file takes its owner, group and mode (a
  // stranger's owner would let the stranger read the text), and written
  // into, it is the file the save checks it writes (Save_In_Place judges it
  // once more there).
  if (const QString planted = replacing ? Planted_Reason(f, old) : QString(); !planted.isEmpty())
    return fail(planted);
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
  QString link;  // the words for a link the rename met under the name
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
        else link = Link_Found_Reason(f);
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
    if (saved.state == Save_State::Refused) {
      if (note) *note = Cut_Off_Note(cut_off, path);
      return fail(saved.why);
    }
    err = saved.err;
  }
  if (note) *note = Cut_Off_Note(cut_off, path);
  if (err != 0) return fail(link.isEmpty() ? Failure_Words(err) : link);
  // After a rename the new text is under the name, but only the folder's
  // sync makes that outlast a crash: where it fails, the user is told so.
  // Into the file itself, the text is on the disk already and the folder
  // changed only by the record come and gone.
  if (const int sync_err = Sync_Folder(f); sync_err != 0 && !in_place && note) *note = Unsynced_Note(path, sync_err);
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

bool Read_Bounded_File(const QString& path, qint64 cap, QByteArray* out, QString* why, QString* note,
                       Unfinished_File unfinished) {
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
  // A link put under the name after the walk judged the path is never
  // followed: the load is refused in words that say it was a link.
  auto fail_found = [&](const QString& reason) {
    const QString link = f.dir.fd >= 0 ? Link_Found_Reason(f) : QString();
    return fail(link.isEmpty() ? reason : link);
  };
  struct stat st {};
  // A name that leads to no file says why: none there, a name too long, a
  // path through a file.
  if (::stat(name.constData(), &st) != 0)
    return fail_found(errno == ENOENT ? Lang_Pick("文件不存在", "the file does not exist") : File_Error_Reason(errno));
  if (!S_ISREG(st.st_mode)) return fail_found(Not_Regular_Reason());
  if (st.st_size > cap) return fail2("文件太大", "the file is too large");
  if (f.dir.fd < 0) return fail(Folder_Failure(f));
  // Opened without blocking and checked again on the open descriptor: a name
  // swapped for a FIFO or a device after the check above is still refused.
  Fd_Closer file{
      ::openat(f.dir.fd, f.names.file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return fail_found(File_Error_Reason(errno));
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail(Not_Regular_Reason());
  // A save writing into the file holds its lock: the load waits for it to
  // end, so that it reads the old or the complete new text, never a file
  // half-written. A save cut off while it wrote into the file left its
  // record beside it: where one may be, the load takes the lock for itself
  // alone and puts the old text back before the text is taken. One that
  // appears while the load reads (a save cut off just then) is looked for
  // once more that way.
  // A mark that cannot be read is an error reading the file.
  QByteArray data;
  bool look = false;
  int mark_err = 0;
  for (int pass = 0; pass < 2; ++pass) {
    look = pass == 1 || May_Find_Cut_Off(f, file.fd, st, &mark_err);
    if (mark_err != 0) return fail(Read_Failure(mark_err));
    if (!Lock_File(file.fd, look ? LOCK_EX : LOCK_SH)) return fail(Busy_Reason());
    if (const int err = Read_Up_To(file.fd, cap + 1, &data); err != 0) return fail(Read_Failure(err));
    if (data.size() > cap) return fail2("文件太大", "the file is too large");
    if (look) break;
    const bool may_find = May_Find_Cut_Off(f, file.fd, st, &mark_err);
    if (mark_err != 0) return fail(Read_Failure(mark_err));
    if (!may_find) break;
    ::flock(file.fd, LOCK_UN);
  }
  Cut_Off cut_off;
  if (look) cut_off = Settle_Records(f, file.fd, false, cap, &data, &mark_err);
  file.Close();
  if (mark_err != 0) return fail(Read_Failure(mark_err));
  if (cut_off.kind == Cut_Off::Busy) return fail(Busy_Reason());
  // A save into the file that did not finish, whose earlier text cannot be
  // put back: never taken in as a good file without a word.
  if (cut_off.Not_Put_Back() && unfinished == Unfinished_File::Refuse)
    return fail(Unfinished_Words(cut_off, path, false));
  if (note) *note = Cut_Off_Note(cut_off, path);
  *out = std::move(data);
  return true;
#else
  (void)unfinished;  // no marks or records here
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
    return fail(Read_Failure(errno));
  }
  if (data.size() > cap) return fail2("文件太大", "the file is too large");
  *out = std::move(data);
  return true;
#endif
}
