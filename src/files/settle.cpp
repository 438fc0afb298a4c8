#include "settle.h"

#ifdef Q_OS_UNIX
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "files/file_attributes.h"

namespace {
// The temporaries of a save are named "." + the file's name + "." + eight
// hexadecimal digits + ".tmp", beside the file, so that one a crash leaves
// behind says where it came from. A name too long to take all that is cut,
// and the cut name ends in "~" and eight digits of the whole name's hash:
// the names of a file's temporaries are its own, whatever its length.
constexpr int kTemp_Digits = 8;
constexpr char kTemp_End[] = ".tmp";
constexpr qsizetype kTemp_End_Size = sizeof kTemp_End - 1;
constexpr qsizetype kLongest_Name = 255;  // bytes, as most file systems allow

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

}  // namespace

Folder Folder_Of(const QString& path) {
  const Found_Path p = Walk(QFile::encodeName(path));
  return {Temp_Names_For(p.name), {p.dir}, p.err, p.foreign_link};
}

namespace {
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

}  // namespace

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

namespace {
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

}  // namespace

int Sync_Folder(const Folder& f) {
  const int flags = ::fcntl(f.dir.fd, F_GETFL);
  if (flags >= 0 && (flags & O_PATH)) return 0;
  return Sync(f.dir.fd);
}

namespace {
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
  // The records it settles may apply again where its name is lost in a crash.
  return Sync_Folder(f);
}

// What the file's mark tells (Save_Mark): the save into the file whose
// record applies, if any. A file system without extended attributes keeps
// no mark: records are then judged by the file's content and the notes
// (Settle_By_Content).
struct File_Mark {
  bool supported = true;
  bool present = false;            // the file carries the attribute: a save into it did not finish
  std::optional<Save_Mark> named;  // the record it names, where its bytes are a mark's
  int err = 0;                     // the errno where it could not be read
};

// Only "no such attribute" means that the file is unmarked, and only "not
// supported" that its file system keeps no marks. An attribute longer than
// any mark (ERANGE here) is there all the same: like one of another length,
// it names no record, and the file is taken as one a save left unfinished
// whose record is gone. Any other failure is an error reading the file, as
// a failed read of its bytes would be.
File_Mark Read_Mark(int fd) {
  File_Mark m;
  char bytes[64];
  const ssize_t n = ::fgetxattr(fd, Save_Mark_Attribute, bytes, sizeof bytes);
  if (n >= 0) {
    m.present = true;
    m.named = Mark_Of(QByteArray(bytes, static_cast<qsizetype>(n)));
  } else if (errno == ENOTSUP || errno == EOPNOTSUPP) {
    m.supported = false;
  } else if (errno == ERANGE) {
    m.present = true;  // longer than any mark: it names no record
  } else if (errno != ENODATA) {
    m.err = errno;
  }
  return m;
}

}  // namespace

Name_Now Look_Under_Name(const Folder& f, const struct stat* found) {
  struct stat now {};
  if (::fstatat(f.dir.fd, f.names.file.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) return {};
  if (S_ISLNK(now.st_mode)) return {now.st_uid};
  return {std::nullopt, found && (now.st_dev != found->st_dev || now.st_ino != found->st_ino)};
}

// Sets the file's mark, or removes it: 0, or the errno of the failure.
int Set_Mark(int fd, const Save_Mark& mark) {
  const QByteArray bytes = Mark_Bytes(mark);
  return ::fsetxattr(fd, Save_Mark_Attribute, bytes.constData(), static_cast<size_t>(bytes.size()), 0) == 0 ? 0 : errno;
}

int Clear_Mark(int fd) { return ::fremovexattr(fd, Save_Mark_Attribute) == 0 || errno == ENODATA ? 0 : errno; }

namespace {
// Puts the old text of a cut-off save back into the file (with the status
// file, open as fd): through fd when it was opened for writing, else
// through a descriptor of its own, opened by name and checked to be the
// same file (a link under the name now is never followed).
Cut_Off Put_Back(const Folder& f, int fd, const struct stat& file, bool writable, const QByteArray& old_text) {
  Cut_Off result;
  Fd_Closer own{-1};
  int out = fd;
  if (!writable) {
    out = own.fd = ::openat(f.dir.fd, f.names.file.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    result.err = out < 0 ? errno : 0;
    // A link put under the name meanwhile is not followed, and another
    // file there that may not be opened was put in the file's place all
    // the same: the words say which.
    if (out < 0) result.under = Look_Under_Name(f, &file);
    struct stat same {};
    if (out >= 0 && (::fstat(out, &same) != 0 || same.st_dev != file.st_dev || same.st_ino != file.st_ino)) {
      out = -1;
      result.err = ESTALE;  // the name was given to another file meanwhile
      result.under.replaced = true;
    }
  }
  if (out >= 0) result.err = Put_Text(out, old_text);
  if (result.err != 0) {
    result.kind = Cut_Off::Unwritten;
    return result;
  }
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
// it may, a load reads none of them. A load of a marked file whose record
// cannot be found or read beside this name (gone, beside another name of
// the file, of the file this one was copied from with its attributes)
// puts nothing back and says so (Copy_Missing); one whose record a save at
// work holds is Busy. A save about to write goes on: its own mark replaces
// the one it found.
Cut_Off Settle_By_Mark(const Folder& f, int fd, const struct stat& file, const File_Mark& marked, bool saving,
                       qint64 limit, QByteArray* now) {
  Cut_Off result;
  const std::optional<Save_Mark>& mark = marked.named;
  if (!saving && !marked.present) return result;
  if (!saving && !mark) return {Cut_Off::Copy_Missing};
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
    const bool named = !marked_found && Named_By(*mark, *t);
    // A save at work holds its record's lock from its creation.
    if (::flock(temp_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      if (named && !saving) return {Cut_Off::Busy};
      continue;
    }
    if (named) {
      marked_found = true;
      const Record_Head& h = *t->record;
      if (QCryptographicHash::hash(*now, QCryptographicHash::Sha256) != h.old_sum) {
        // The mark names this record alone, and its head the lengths: its
        // old text is read whole, up to as much as the file is read.
        qint64 marked_budget = std::max(budget, 2 * std::max<qint64>(limit, now->size()) + 4096);
        const std::optional<Save_Record> texts = Read_Record_Texts(temp_fd, h, now->size(), &marked_budget, true);
        const bool readable = texts && Made_For(*texts, f, file);
        if (!readable || !Fits(*texts, h.new_size, *now)) {
          // A file as long as a mix of the two texts whose record cannot
          // be read here gets nothing put back: a load says so.
          const quint64 size = static_cast<quint64>(now->size());
          if (!saving && !readable && size >= std::min(h.old_size, h.new_size) &&
              size <= std::max(h.old_size, h.new_size))
            return {Cut_Off::Copy_Missing};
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
  if (!saving && !marked_found) return {Cut_Off::Copy_Missing};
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
//
// A record that is trusted in all but that its maker may not write the
// file today (it cannot be told from one a user who never could made) is
// never applied and never ended by another; where the file fits it and no
// note settles it, the file may hold what a save that did not finish left,
// which a load says (Copy_Untrusted), and a save about to write names it in
// its note too. So is one this user may not read, made by a user who may
// write the file, and long enough for a record the file could fit
// (Unreadable_Record): a load says so where no note names it
// (Copy_Unreadable).
Cut_Off Settle_By_Content(const Folder& f, int fd, const struct stat& file, bool saving, QByteArray* now,
                          int* note_err) {
  Cut_Off result;
  const QList<QByteArray> found = Record_Places(f, file);
  if (found.isEmpty()) return result;
  File_Writers writers(file, fd);
  const File_Identity id = Identity_Of(fd, file);
  const QByteArray sum = QCryptographicHash::hash(*now, QCryptographicHash::Sha256);
  qint64 budget = Read_Budget(now->size());
  // What is read of records that are not applied has a bound of its own:
  // they cannot use up what the records that apply may read.
  qint64 untrusted_budget = Read_Budget(now->size());
  QList<QByteArray> untrusted_fits;  // the nonces of such records the file fits
  QList<QByteArray> unreadable;      // what names the records this user may not read (Unreadable_Record)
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
    const std::optional<Trusted_Temporary> t = Open_Trusted(f.dir.fd, name, writers, &temp_fd, nullptr, true);
    Fd_Closer close_temp{temp_fd};
    if (!t && temp_fd < 0) {
      if (const std::optional<QByteArray> seen =
              Unreadable_Record(f.dir.fd, name, writers, f.names.file.size(), now->size()))
        unreadable << *seen;
      continue;
    }
    if (t && !t->maker_trusted) {
      if (!t->record || !t->record->whole || t->record->id != id ||
          (::flock(temp_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK))
        continue;
      const Record_Head& h = *t->record;
      if (sum == h.old_sum || sum == h.new_sum) continue;
      if (const std::optional<Save_Record> texts = Read_Record_Texts(temp_fd, h, now->size(), &untrusted_budget);
          texts && Made_For(*texts, f, file) && Fits(*texts, h.new_size, *now))
        untrusted_fits << h.nonce;
      continue;
    }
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
  for (const QByteArray& nonce : untrusted_fits) {
    left.insert(nonce);
    if (!saving && all_read && !settled.contains(nonce) && result.kind == Cut_Off::None)
      result.kind = Cut_Off::Copy_Untrusted;
  }
  for (const QByteArray& seen : unreadable) {
    left.insert(seen);
    if (!saving && all_read && !settled.contains(seen) && result.kind == Cut_Off::None)
      result.kind = Cut_Off::Copy_Unreadable;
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

}  // namespace

// With the file's exclusive lock held: settles the records of cut-off saves
// of the file (open as fd, holding *now), by its mark where its file system
// keeps one (Settle_By_Mark), else by its content (Settle_By_Content). A
// save about to write into the file (saving, fd open for writing) settles
// every record of it; a load (fd open for reading) puts an old text back
// through a descriptor of its own. A text is read up to limit bytes, as the
// loader or the save reads the file. A mark that cannot be read settles
// nothing: *err gets why.
Cut_Off Settle_Records(const Folder& f, int fd, bool saving, qint64 limit, QByteArray* now, int* err) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return {};
  const File_Mark mark = Read_Mark(fd);
  if (mark.err != 0) {
    *err = mark.err;
    return {};
  }
  if (mark.supported) return Settle_By_Mark(f, fd, file, mark, saving, limit, now);
  return Settle_By_Content(f, fd, file, saving, now, err);
}

void Name_Unreadable_Records(const Folder& f, int fd, const QByteArray& text) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return;
  const File_Mark mark = Read_Mark(fd);
  if (mark.err != 0 || mark.supported) return;
  QByteArray now = text;
  int note_err = 0;
  Settle_By_Content(f, fd, file, true, &now, &note_err);
}

// Whether an open may find a cut-off save of the file (open as fd, with
// the status st) to settle: the file is marked, or, where its file system
// keeps no marks, temporaries lie beside it. *err: as Read_Mark found it.
bool May_Find_Cut_Off(const Folder& f, int fd, const struct stat& st, int* err) {
  const File_Mark mark = Read_Mark(fd);
  *err = mark.err;
  if (mark.err != 0) return false;
  return mark.supported ? mark.present : !Record_Places(f, st).isEmpty();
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
#endif
