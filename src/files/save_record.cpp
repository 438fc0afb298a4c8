/*
 * Writes and reads the on-disk bytes of save records, save marks and settled notes, and decides
 * whether a temporary beside a saved file may be believed. Record_Bytes and Note_Bytes lay out
 * 8-byte little-endian fields closed by SHA-256 sums. Open_Trusted checks a temporary's owner and
 * identity before reading its head, which the note branch or Record_Head_Of then parses.
 * Read_Record_Texts and Read_Note read the rest within a shared byte budget, and Fits and Named_By
 * test a record against the file's bytes and its mark.
 */
#include "save_record.h"

#ifdef Q_OS_UNIX
#include <QCryptographicHash>
#include <QRandomGenerator>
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
#include "files/fd_calls.h"

// Fields the system does not give stay zero: the birth time only where statx sets STATX_BTIME in
// its mask, the generation only where the FS_IOC_GETVERSION ioctl succeeds.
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
// The marks name the layouts: a record of another layout is never applied
// (an earlier one had no digests of its texts and no nonce).
constexpr char kRecord_Mark[] = "\x89in-place save 3\r\n";
constexpr char kNote_Mark[] = "\x89settled saves 3\r\n";
constexpr qsizetype kRecord_Mark_Size = sizeof kRecord_Mark - 1, kNote_Mark_Size = sizeof kNote_Mark - 1;
constexpr int kId_Fields = 5, kLengths = 3;
constexpr qsizetype kSum = 32;
// The head is the mark, five 8-byte identity fields, the nonce, two 32-byte text sums, three
// 8-byte lengths and the head's own sum: 176 bytes besides the mark.
constexpr qsizetype kRecord_Head = kRecord_Mark_Size + 8 * kId_Fields + Nonce_Size + 2 * kSum + 8 * kLengths + kSum;
constexpr qsizetype kNote_Head = kNote_Mark_Size + 8 * kId_Fields + 8;
// A file's name in its folder is at most this long on the usual systems.
constexpr quint64 kLongest_Name = 4096;

QByteArray Sha256(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

void Put_Number(QByteArray* out, quint64 v) {
  char bytes[8];
  qToLittleEndian(v, bytes);
  out->append(bytes, 8);
}

void Put_Identity(QByteArray* out, const File_Identity& id) {
  for (const quint64 v : {id.device, id.inode, id.birth_sec, id.birth_nsec, id.generation}) Put_Number(out, v);
}

File_Identity Identity_At(const QByteArray& bytes, qsizetype at) {
  File_Identity id;
  quint64* fields[kId_Fields] = {&id.device, &id.inode, &id.birth_sec, &id.birth_nsec, &id.generation};
  for (int i = 0; i < kId_Fields; ++i) *fields[i] = Little_At(bytes, at + 8 * i, 8);
  return id;
}

// What the head gives, or nothing when head begins no record. A head
// without a good sum (written in part) makes no whole record.
std::optional<Record_Head> Record_Head_Of(const QByteArray& head, qint64 total) {
  // The fields below are filled even when the head is not whole, so a caller must check whole
  // before relying on the lengths.
  if (head.size() < kRecord_Head || !head.startsWith(QByteArrayView(kRecord_Mark, kRecord_Mark_Size)))
    return std::nullopt;
  Record_Head h;
  qsizetype at = kRecord_Mark_Size;
  h.id = Identity_At(head, at);
  at += 8 * kId_Fields;
  h.nonce = head.mid(at, Nonce_Size);
  at += Nonce_Size;
  h.old_sum = head.mid(at, kSum);
  h.new_sum = head.mid(at + kSum, kSum);
  at += 2 * kSum;
  h.name_size = Little_At(head, at, 8);
  h.old_size = Little_At(head, at + 8, 8);
  h.new_size = Little_At(head, at + 16, 8);
  h.size = total;
  h.sum = head.mid(kRecord_Head - kSum, kSum);
  // body is clamped at zero, so a file shorter than a head gives 0 rather than a negative that
  // would wrap as unsigned.
  const quint64 body = static_cast<quint64>(std::max<qint64>(total - kRecord_Head, 0));
  // Each subtraction comes only after the bound before it holds, so the unsigned values never
  // wrap: with name 10 and old 100 in a 230-byte body, new_size must be exactly 120.
  h.whole = Sha256(QByteArrayView(head).first(kRecord_Head - kSum)) == head.mid(kRecord_Head - kSum, kSum) &&
            total >= kRecord_Head && h.name_size <= body && h.old_size <= body - h.name_size &&
            h.new_size == body - h.name_size - h.old_size;
  return h;
}

// Reads n bytes of the record from at into *out; false when they are not
// all there.
bool Read_At(int fd, qint64 at, qint64 n, QByteArray* out) {
  QByteArray bytes(static_cast<qsizetype>(n), Qt::Uninitialized);
  qint64 got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, bytes.data() + got, static_cast<size_t>(n - got), static_cast<off_t>(at + got));
    if (r < 0 && errno == EINTR) continue;
    // A zero from pread means the file ended before n bytes, which fails the read; EINTR retries
    // at the same offset.
    if (r <= 0) return false;
    got += r;
  }
  *out = std::move(bytes);
  return true;
}
}  // namespace

QByteArray Record_Bytes(const Save_Record& r) {
  QByteArray out;
  out.reserve(kRecord_Head + r.file.size() + r.old_text.size() + r.new_text.size());
  out.append(kRecord_Mark, kRecord_Mark_Size);
  Put_Identity(&out, r.id);
  QByteArray nonce = r.nonce;
  // A nonce of any other length, the empty default included, is replaced by Nonce_Size random
  // bytes drawn as four 32-bit words.
  if (nonce.size() != Nonce_Size) {
    nonce.resize(Nonce_Size);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(nonce.data()), Nonce_Size / 4);
  }
  out += nonce;
  out += Sha256(r.old_text);
  out += Sha256(r.new_text);
  for (const qsizetype n : {r.file.size(), r.old_text.size(), r.new_text.size()}) Put_Number(&out, static_cast<quint64>(n));
  // This sum covers every byte appended so far, from mark to lengths, which is why Record_Head_Sum
  // finds it at kRecord_Head minus 32.
  out += Sha256(out);
  out += r.file;
  out += r.old_text;
  out += r.new_text;
  return out;
}

QByteArray Record_Head_Sum(const QByteArray& record) { return record.mid(kRecord_Head - kSum, kSum); }

QByteArray Mark_Bytes(const Save_Mark& m) {
  QByteArray out = m.head_sum;
  Put_Number(&out, static_cast<quint64>(m.maker));
  return out;
}

std::optional<Save_Mark> Mark_Of(const QByteArray& bytes) {
  if (bytes.size() != kSum + 8) return std::nullopt;
  const quint64 maker = Little_At(bytes, kSum, 8);
  // A maker that does not survive the cast to uid_t makes the bytes no mark, rather than naming
  // another uid.
  if (maker != static_cast<uid_t>(maker)) return std::nullopt;
  return Save_Mark{bytes.first(kSum), static_cast<uid_t>(maker)};
}

std::optional<QByteArray> Unreadable_Record(int dir, const QByteArray& name, File_Writers& writers,
                                            qint64 name_size, qint64 file_size) {
  struct stat st {};
  // Only another user's regular file is considered, owned by a user who may write the file, and at
  // least as long as a head, the name and the file together.
  if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid == ::geteuid() || !writers.May_Write(st.st_uid) || st.st_size < kRecord_Head + name_size + file_size)
    return std::nullopt;
  // The file counts as unreadable only when the effective-id access check fails with EACCES; a
  // readable file, or a failure for any other reason, yields nothing.
  if (::faccessat(dir, name.constData(), R_OK, AT_EACCESS) == 0 || errno != EACCES)
    return std::nullopt;
  QByteArray seen("\x89unreadable record\r\n");
  for (const quint64 v : {quint64(st.st_dev), quint64(st.st_ino), quint64(st.st_uid), quint64(st.st_size),
                          quint64(st.st_mtim.tv_sec), quint64(st.st_mtim.tv_nsec)})
    Put_Number(&seen, v);
  // The digest is cut to Nonce_Size so that it can stand in a note's list in a nonce's place.
  return Sha256(seen).left(Nonce_Size);
}

bool Named_By(const Save_Mark& mark, const Trusted_Temporary& t) {
  return t.record && t.record->whole && t.record->sum == mark.head_sum && t.st.st_uid == mark.maker;
}

QByteArray Note_Bytes(const Settled_Note& n) {
  QByteArray out;
  out.append(kNote_Mark, kNote_Mark_Size);
  Put_Identity(&out, n.id);
  Put_Number(&out, static_cast<quint64>(n.nonces.size()));
  // Each nonce is padded with NUL or cut to exactly Nonce_Size, so the note's length follows from
  // its count alone.
  for (const QByteArray& nonce : n.nonces) out += nonce.leftJustified(Nonce_Size, '\0', true);
  out += Sha256(out);
  return out;
}

bool Fits(const Save_Record& r, quint64 new_size, const QByteArray& now) {
  const quint64 size = static_cast<quint64>(now.size()), old_size = static_cast<quint64>(r.old_text.size());
  // The length must lie between the two texts', and each byte must match the old or the new text
  // at its place: old "abc", new "abXd" and now "abX" fit.
  if (size < std::min(old_size, new_size) || size > std::max(old_size, new_size)) return false;
  for (qsizetype i = 0; i < now.size(); ++i) {
    const bool as_old = i < r.old_text.size() && now[i] == r.old_text[i];
    const bool as_new = i < r.new_text.size() && now[i] == r.new_text[i];
    if (!as_old && !as_new) return false;
  }
  return true;
}

std::optional<Trusted_Temporary> Open_Trusted(int dir, const QByteArray& name, File_Writers& writers, int* fd,
                                              const Save_Mark* mark, bool any_maker) {
  *fd = -1;
  // Who made it is judged before it is opened, so that nothing a user who
  // may not write the file put there is read at all; a FIFO or a device is
  // never opened. The maker a mark names could write the file when they
  // set it, whatever they may do today.
  struct stat named {};
  if (::fstatat(dir, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
    return std::nullopt;
  const bool maker_trusted = named.st_uid == ::geteuid() || (mark && named.st_uid == mark->maker) ||
                             writers.May_Write(named.st_uid);
  // With any_maker the file is opened even when no trusted user made it; maker_trusted then tells
  // the caller so.
  if (!maker_trusted && !any_maker) return std::nullopt;
  *fd = ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  Trusted_Temporary t;
  t.maker_trusted = maker_trusted;
  // Judged once more on what was opened: another writer could have put
  // text into it that its owner never wrote. Another name of it could not:
  // only its owner may write it, by whatever name.
  QByteArray head;
  // The descriptor must name the same device, inode and owner as the stat taken by name, so a file
  // put in between the two is refused. At most a record head's bytes are then read.
  if (*fd < 0 || ::fstat(*fd, &t.st) != 0 || t.st.st_dev != named.st_dev || t.st.st_ino != named.st_ino ||
      t.st.st_uid != named.st_uid || !S_ISREG(t.st.st_mode) || !Only_Its_Owner_Writes(*fd, t.st) ||
      Read_Up_To(*fd, kRecord_Head, &head) != 0)
    return std::nullopt;
  if (head.startsWith(QByteArrayView(kNote_Mark, kNote_Mark_Size))) {
    if (head.size() < kNote_Head) return std::nullopt;
    t.note = Identity_At(head, kNote_Mark_Size);
    const quint64 count = Little_At(head, kNote_Mark_Size + 8 * kId_Fields, 8);
    const quint64 body = static_cast<quint64>(std::max<qint64>(t.st.st_size - kNote_Head - kSum, 0));
    // The count is bounded by the bytes left after the head and sum, so the size Read_Note
    // computes from it stays within the file's own.
    if (count > body / Nonce_Size) return std::nullopt;
    t.note_count = static_cast<qint64>(count);
    return t;
  }
  t.record = Record_Head_Of(head, t.st.st_size);
  if (!t.record) return std::nullopt;
  return t;
}

std::optional<Save_Record> Read_Record_Texts(int fd, const Record_Head& head, qint64 now_size, qint64* budget,
                                             bool marked) {
  const quint64 now = static_cast<quint64>(now_size);
  // The file may not be longer than the longer text and, unless marked, not shorter than the old
  // text.
  if (!head.whole || head.name_size > kLongest_Name || (head.old_size > now && !marked) ||
      now > std::max(head.old_size, head.new_size))
    return std::nullopt;
  // All of it no longer than the file, twice, and the name.
  const qint64 new_part = static_cast<qint64>(std::min(head.new_size, now));
  // Only as much of the new text as the file is long is read. The budget is spent before the
  // reads, whether or not they then succeed.
  const qint64 cost = static_cast<qint64>(head.name_size + head.old_size) + new_part;
  if (cost > *budget) return std::nullopt;
  *budget -= cost;
  Save_Record r;
  r.id = head.id;
  r.nonce = head.nonce;
  const qint64 name_at = kRecord_Head, old_at = name_at + qint64(head.name_size), new_at = old_at + qint64(head.old_size);
  if (!Read_At(fd, name_at, qint64(head.name_size), &r.file) || !Read_At(fd, old_at, qint64(head.old_size), &r.old_text) ||
      Sha256(r.old_text) != head.old_sum || !Read_At(fd, new_at, new_part, &r.new_text))
    return std::nullopt;
  // The new text's sum can be checked only when all of it was read; a prefix, such as 50 of 80
  // bytes, is kept unchecked for Fits.
  if (quint64(new_part) == head.new_size && Sha256(r.new_text) != head.new_sum) return std::nullopt;
  return r;
}

std::optional<QList<QByteArray>> Read_Note(int fd, const Trusted_Temporary& t, const File_Identity& id, qint64* budget) {
  const qint64 size = kNote_Head + t.note_count * Nonce_Size + kSum;
  // A note of another file, or not of the size its count gives, names no nonces; only a short
  // budget yields nothing at all.
  if (!t.note || *t.note != id || t.st.st_size != size) return QList<QByteArray>();
  if (size > *budget) return std::nullopt;
  *budget -= size;
  QByteArray bytes;
  // A note whose closing sum is bad also names no nonces, rather than failing.
  if (!Read_At(fd, 0, size, &bytes) || Sha256(QByteArrayView(bytes).first(size - kSum)) != bytes.mid(size - kSum))
    return QList<QByteArray>();
  QList<QByteArray> nonces;
  for (qint64 i = 0; i < t.note_count; ++i) nonces << bytes.mid(kNote_Head + i * Nonce_Size, Nonce_Size);
  return nonces;
}
#endif
