#include "save_record.h"

#ifdef Q_OS_UNIX
#include <QCryptographicHash>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include "files/file_attributes.h"
#include "files/whole_file.h"

File_Identity Identity_Of(int fd, const struct stat& st) {
  File_Identity id;
  id.device = static_cast<quint64>(st.st_dev);
  id.inode = static_cast<quint64>(st.st_ino);
#if defined(__linux__) && defined(STATX_BTIME)
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
    id.birth_sec = static_cast<quint64>(sx.stx_btime.tv_sec);
    id.birth_nsec = sx.stx_btime.tv_nsec;
  }
#endif
#if defined(__linux__) && defined(FS_IOC_GETVERSION)
  int generation = 0;
  if (::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0) id.generation = static_cast<quint32>(generation);
#else
  (void)fd;
#endif
  return id;
}

namespace {
// The mark names the layout: a record of another layout is never applied.
constexpr char kRecord_Mark[] = "\x89in-place save 2\r\n";
constexpr qsizetype kMark_Size = sizeof kRecord_Mark - 1;
constexpr int kId_Fields = 5, kLengths = 3;
constexpr qsizetype kRecord_Head = kMark_Size + 8 * (kId_Fields + kLengths);
constexpr qsizetype kRecord_Sum = 32;
// A file's name in its folder is at most this long on the usual systems.
constexpr quint64 kLongest_Name = 4096;

std::array<quint64, kId_Fields> Id_Fields(const File_Identity& id) {
  return {id.device, id.inode, id.birth_sec, id.birth_nsec, id.generation};
}

// What the head gives, or nothing when head begins no record.
std::optional<Record_Head> Head_Of(const QByteArray& head, qint64 total) {
  if (head.size() < kRecord_Head || !head.startsWith(QByteArrayView(kRecord_Mark, kMark_Size))) return std::nullopt;
  Record_Head h;
  quint64* fields[kId_Fields + kLengths] = {&h.id.device,  &h.id.inode,   &h.id.birth_sec, &h.id.birth_nsec,
                                            &h.id.generation, &h.name_size, &h.old_size,    &h.new_size};
  for (int i = 0; i < kId_Fields + kLengths; ++i) *fields[i] = Little_At(head, kMark_Size + 8 * i, 8);
  h.size = total;
  const quint64 body = static_cast<quint64>(std::max<qint64>(total - kRecord_Head - kRecord_Sum, 0));
  h.whole = total >= kRecord_Head + kRecord_Sum && h.name_size <= body && h.old_size <= body - h.name_size &&
            h.new_size == body - h.name_size - h.old_size;
  return h;
}

std::optional<Save_Record> Parse_Record(const QByteArray& bytes) {
  const std::optional<Record_Head> head = Head_Of(bytes, bytes.size());
  if (!head || !head->whole) return std::nullopt;
  const qsizetype summed = bytes.size() - kRecord_Sum;
  if (QCryptographicHash::hash(QByteArrayView(bytes).first(summed), QCryptographicHash::Sha256) != bytes.mid(summed))
    return std::nullopt;
  Save_Record r;
  r.id = head->id;
  qsizetype at = kRecord_Head;
  QByteArray* parts[] = {&r.file, &r.old_text, &r.new_text};
  const quint64 lengths[] = {head->name_size, head->old_size, head->new_size};
  for (int i = 0; i < kLengths; ++i) {
    *parts[i] = bytes.mid(at, static_cast<qsizetype>(lengths[i]));
    at += static_cast<qsizetype>(lengths[i]);
  }
  return r;
}
}  // namespace

QByteArray Record_Bytes(const Save_Record& r) {
  QByteArray out;
  out.reserve(kRecord_Head + r.file.size() + r.old_text.size() + r.new_text.size() + kRecord_Sum);
  out.append(kRecord_Mark, kMark_Size);
  auto put = [&out](quint64 v) {
    char bytes[8];
    qToLittleEndian(v, bytes);
    out.append(bytes, 8);
  };
  for (const quint64 v : Id_Fields(r.id)) put(v);
  for (const qsizetype n : {r.file.size(), r.old_text.size(), r.new_text.size()}) put(static_cast<quint64>(n));
  out += r.file;
  out += r.old_text;
  out += r.new_text;
  out += QCryptographicHash::hash(out, QCryptographicHash::Sha256);
  return out;
}

bool Fits(const Save_Record& r, const QByteArray& now) {
  if (now.size() != r.old_text.size() && now.size() != r.new_text.size()) return false;
  for (qsizetype i = 0; i < now.size(); ++i) {
    const bool as_old = i < r.old_text.size() && now[i] == r.old_text[i];
    const bool as_new = i < r.new_text.size() && now[i] == r.new_text[i];
    if (!as_old && !as_new) return false;
  }
  return true;
}

std::optional<Record_Head> Open_Record(int dir, const QByteArray& name, File_Writers& writers, int* fd) {
  *fd = -1;
  // Who made it is judged before it is opened, so that nothing a user who
  // may not write the file put there is read at all; a FIFO or a device is
  // never opened.
  struct stat named {};
  if (::fstatat(dir, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
      named.st_nlink != 1 || (named.st_uid != ::geteuid() && !writers.May_Write(named.st_uid)))
    return std::nullopt;
  *fd = ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  // Judged once more on what was opened: another name or another writer
  // could have put text into it that its owner never wrote.
  QByteArray head;
  if (*fd < 0 || ::fstat(*fd, &st) != 0 || st.st_dev != named.st_dev || st.st_ino != named.st_ino ||
      st.st_uid != named.st_uid || !S_ISREG(st.st_mode) || st.st_nlink != 1 || !Only_Its_Owner_Writes(*fd, st) ||
      Read_Up_To(*fd, kRecord_Head, &head) != 0)
    return std::nullopt;
  return Head_Of(head, st.st_size);
}

std::optional<Save_Record> Read_Record(int dir, const QByteArray& name, File_Writers& writers, const File_Identity& id,
                                       qint64 now_size, qint64 limit, int* fd) {
  const std::optional<Record_Head> head = Open_Record(dir, name, writers, fd);
  const quint64 now = static_cast<quint64>(now_size), most = static_cast<quint64>(std::max(now_size, limit));
  QByteArray bytes;
  if (!head || !head->whole || head->id != id || head->name_size > kLongest_Name || (head->old_size != now && head->new_size != now) ||
      head->old_size > most || head->new_size > most || Read_Up_To(*fd, head->size, &bytes) != 0)
    return std::nullopt;
  std::optional<Save_Record> r = Parse_Record(bytes);
  if (!r || r->id != id) return std::nullopt;
  return r;
}
#endif
