#include "whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/fd_calls.h"
#include "files/file_attributes.h"
#include "files/name_checks.h"
#include "files/save_record.h"
#include "files/settle.h"
#else
#include <QSaveFile>
#endif

#include "data/shared_state.h"

namespace {
// The words for why a save failed: errno as the failing call left it (a
// full disk only where it said so, ENOSPC or EDQUOT).
QString Failure_Words(int err) {
  if (err != 0) return File_Error_Reason(err);
  return Lang_Pick("文件无法写入", "the file cannot be written");
}

// Why a load could not read the file (errno err).
QString Read_Failure(int err) {
  return Lang_Pick(QString::fromUtf8("文件读取失败：") + File_Error_Reason(err),
                   "the file cannot be read: " + File_Error_Reason(err));
}

#ifdef Q_OS_UNIX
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

// The words for a file that a save into it left unfinished, where the text
// it held before cannot be put back (c.Not_Put_Back()): as a note, once the
// file was read as it is, or as the reason a load refuses it.
QString Unfinished_Words(const Cut_Off& c, const QString& path, bool as_note) {
  const QString name = QFileInfo(path).fileName();
  // Only a mark tells for sure that a save did not finish; without marks,
  // a record whose maker may not write the file cannot be told from one
  // that a user who never could made, and one the reader may not read
  // cannot be judged at all.
  QString words;
  switch (c.kind) {
    case Cut_Off::Copy_Missing:
      words = Lang_Pick(QString::fromUtf8("上次保存“%1”未能完成，文件中可能有部分是该次保存的新内容，"
                                          "且此文件名旁没有可读取的保存之前内容的副本")
                            .arg(name),
                        QString("the last save of \"%1\" did not finish, so the file may hold part of that save's "
                                "new text, and no copy of the text it held before can be read beside this name of "
                                "the file")
                            .arg(name));
      break;
    case Cut_Off::Copy_Unreadable:
      words = Lang_Pick(QString::fromUtf8("上次保存“%1”可能未能完成，文件中可能有部分是该次保存的新内容，"
                                          "而文件旁保存之前内容的副本当前用户无权读取")
                            .arg(name),
                        QString("the last save of \"%1\" may not have finished, so the file may hold part of that "
                                "save's new text, and the copy of the text it held before, beside the file, may not "
                                "be read by this user")
                            .arg(name));
      break;
    default:
      words = Lang_Pick(QString::fromUtf8("上次保存“%1”可能未能完成，文件中可能有部分是该次保存的新内容，"
                                          "而保存之前内容的唯一副本由现在无权写入此文件的用户建立")
                            .arg(name),
                        QString("the last save of \"%1\" may not have finished, so the file may hold part of that "
                                "save's new text, and the only copy of the text it held before was made by a user "
                                "who may not write the file now")
                            .arg(name));
  }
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
  const QString moved = Name_Now_Words(c.under);
  const QString reason = moved.isEmpty() ? File_Error_Reason(c.err) : moved;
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
// the save found (open as found), or names a link now (Look_Under_Name:
// whether or not the open of the name went through), where another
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
    if (QString changed = Name_Now_Words(Look_Under_Name(f, &found)); !changed.isEmpty())
      return {Save_State::Refused, 0, std::move(changed)};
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

// Puts the temporary named temp over the file's name: 0, or the errno of
// the failure with *why its words. Over the file the walk found there
// (replacing), a rename replaces whatever is under the name then. Where the
// walk found none, nothing under the name is replaced: a link or a file put
// there meanwhile stays, and the save is refused in the link words, or as a
// file that exists already. A file system that cannot rename so (some
// network file systems) has the name looked at just before a plain rename
// instead.
int Rename_Into_Name(const Folder& f, const QByteArray& temp, bool replacing, QString* why) {
  const int dir = f.dir.fd;
  const char* name = f.names.file.constData();
  int err = 0;
  if (replacing) {
    if (::renameat(dir, temp.constData(), dir, name) == 0) return 0;
    err = errno;
  } else {
    err = ::renameat2(dir, temp.constData(), dir, name, RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (err == 0) return 0;
    if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
      struct stat there {};
      if (::fstatat(dir, name, &there, AT_SYMLINK_NOFOLLOW) == 0) err = EEXIST;
      else if (::renameat(dir, temp.constData(), dir, name) == 0) return 0;
      else err = errno;
    }
  }
  *why = Under_Name_Failure(f, err);
  return err;
}

// What became of a save by rename: done (err 0, in_place false); handed to
// the save into the file itself (in_place), nothing of it left; or failed
// with err and its words.
struct Renamed {
  int err = 0;
  QString why;
  bool in_place = false;
};

// The save by rename: the text goes into a new temporary beside the file,
// which is given the found file's owner, group, attributes and permission
// bits (Carries), synced, and renamed over the name (Rename_Into_Name).
// Where it cannot carry all of them, or no rename can replace the file (a
// file mounted over the name, EBUSY; EXDEV), the save goes into the file
// itself instead. *temp_fd keeps the temporary open once it is the file
// under the name; a temporary that is not is removed.
Renamed Save_By_Rename(const Folder& f, const Found_File& found, const QByteArray& text, Fd_Closer* temp_fd) {
  Renamed r;
  QByteArray temp;
  // A temporary of a file being replaced is its maker's alone until it
  // carries the file's owner and group (Carries): whoever may not read the
  // file never reads it. A new file's takes what any new file would.
  temp_fd->fd = Create_Temporary(f, found.exists ? 0600 : 0666, &temp);
  if (temp_fd->fd < 0) {
    r.err = errno;
    r.why = Temporary_Failure(found.exists, r.err);
    return r;
  }
  r.in_place = found.exists && !Carries(temp_fd->fd, found.st, found.fd.fd);
  if (!r.in_place) {
    r.err = Put_All(temp_fd->fd, text);
    if (r.err == 0) r.err = Sync(temp_fd->fd);
    if (r.err != 0) {
      r.why = Failure_Words(r.err);
    } else if ((r.err = Rename_Into_Name(f, temp, found.exists, &r.why)) != 0) {
      r.in_place = found.exists && (r.err == EBUSY || r.err == EXDEV);
      if (r.in_place) r.err = 0;
    }
    // The temporary's lock would be the file's now: first, still under
    // it, the records beside the file that this user may not read are
    // named as settled, on a file system without marks.
    if (r.err == 0 && !r.in_place) {
      Name_Unreadable_Records(f, temp_fd->fd, text);
      ::flock(temp_fd->fd, LOCK_UN);
    }
  }
  // One that may have been widened never becomes a record.
  if (r.in_place || r.err != 0) {
    Remove_Own(f, temp, temp_fd->fd);
    temp_fd->Close();
  }
  return r;
}

// The save into the file itself (Save_In_Place) of the file found (with the
// status found), its record in a fresh temporary beside it. The file is
// read up to the largest file of the program's kinds or this save's text.
// Empty when it went through; else the words why it failed or was refused.
QString Save_Into_File(const Folder& f, const struct stat& found, const QByteArray& text, Cut_Off* cut_off) {
  QByteArray record;
  Fd_Closer record_fd{Create_Temporary(f, 0600, &record)};
  if (record_fd.fd < 0) return Temporary_Failure(true, errno);
  const Save_State saved = Save_In_Place(f, found, record_fd.fd, record, text,
                                         std::max<qint64>(Largest_File_Text, text.size()), cut_off);
  if (saved.state == Save_State::Refused) return saved.why;
  return saved.state == Save_State::Done ? QString() : Failure_Words(saved.err);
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
  if (QString folder = Folder_Named_Reason(path); !folder.isEmpty()) return fail(folder);
  const Folder f = Folder_Of(path);
  if (f.dir.fd < 0) return fail(Folder_Failure(f));
  Found_File found;
  if (QString refused = Judge_Found_File(f, &found); !refused.isEmpty()) return fail(refused);
  // A file that the new one cannot stand in for (another owner's, which
  // only root may give away; one with an attribute the user may not set; a
  // file mounted over a name, which no rename can replace; a file of more
  // than one name, which a rename would split in two) gets the new text
  // itself, the record of the save beside it until all of it is there.
  // docs/saving.md tells both ways.
  bool in_place = found.exists && found.st.st_nlink > 1;
  // The file under the name once the save is done: the temporary renamed
  // over it, or the file found.
  Fd_Closer temp_fd{-1};
  if (!in_place) {
    const Renamed renamed = Save_By_Rename(f, found, text, &temp_fd);
    if (renamed.err != 0) return fail(renamed.why);
    in_place = renamed.in_place;
  }
  if (in_place) {
    Cut_Off cut_off;
    const QString failed = Save_Into_File(f, found.st, text, &cut_off);
    if (note) *note = Cut_Off_Note(cut_off, path);
    if (!failed.isEmpty()) return fail(failed);
  }
  // After a rename the new text is under the name, but only the folder's
  // sync makes that outlast a crash: where it fails, the user is told so.
  // Into the file itself, the text is on the disk already and the folder
  // changed only by the record come and gone.
  if (const int sync_err = Sync_Folder(f); sync_err != 0 && !in_place && note) *note = Unsynced_Note(path, sync_err);
  const int live_fd = in_place ? found.fd.fd : temp_fd.fd;
  struct stat live {};
  if (::fstat(live_fd, &live) == 0) Remove_Left_Temporaries(f, live_fd, live, found.id ? &*found.id : nullptr);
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
    const QString link = f.dir.fd >= 0 ? Name_Now_Words(Look_Under_Name(f)) : QString();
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
