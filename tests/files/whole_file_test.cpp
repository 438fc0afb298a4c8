// Loading refuses anything that is not a regular file, at once, and never
// reads more than its cap; saving puts every byte on the disk or leaves the
// old file as it was. Reasons come in the interface's language.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <signal.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "data/shared_state.h"
#include "files/adj_file.h"
#include "files/fd_calls.h"
#include "files/whole_file.h"
#include "files/image_file.h"
#include "files/save_record.h"
#include "files/sig_file.h"
#include "platform/msg_box.h"
#include "support/failing_sync.h"
#include "support/full_disk.h"
#include "support/msg_recorder.h"
#include "support/shared_file.h"

using shared_file::Inode_Of;

namespace {
bool Has_Han(const QString& s) {
  for (QChar ch : s)
    if (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF) return true;
  return false;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

template <class Table>
Table Patterned(int seed, int modulo = 256) {
  Table t{};
  for (std::size_t r = 0; r < t.size(); ++r)
    for (int c = 0; c < 16; ++c) t[r][c] = static_cast<int16_t>((r * 7 + c * 13 + seed) % modulo);
  return t;
}

// What the loads and saves of the cases handed back to tell the user (that
// a cut-off save was found), in order: what the window that asked shows.
QStringList& Told() {
  static QStringList told;
  return told;
}

void Tell(const QString& note) {
  if (!note.isEmpty()) Told() << note;
}

// Records, while it lives, what the loads and saves told and every message
// box shown, marked as such: the code that loads and saves shows none.
class Told_Recorder {
public:
  Told_Recorder() { Told().clear(); }
  QStringList Texts() const {
    QStringList all = Told();
    for (const QString& box : boxes_.Texts()) all << "box: " + box;
    return all;
  }

private:
  Msg_Recorder boxes_;
};

using Saver = std::function<bool(const QString&, QString*)>;
// A load as the program does it: the text of what it took in (as its saver
// would write it), or nothing with the reason.
using Loader = std::function<std::optional<QByteArray>(const QString&, QString*)>;

// One way the program saves a file: the text it writes, and the save itself.
// The kinds of file the program loads have a newer text and a load too.
struct Save_Case {
  const char* name;
  QByteArray old_text;  // a good file of the same kind, already on the disk
  QByteArray new_text;
  Saver save;
  QByteArray newer_text = {};
  Saver save_newer = {};
  Loader load = {};
};

template <class Table, class Save>
Saver Saving(const Table& t, Save save) {
  return [t, save](const QString& p, QString* why) {
    QString note;
    const bool saved = save(p, t, why, &note);
    Tell(note);
    return saved;
  };
}

std::vector<Save_Case> Save_Cases() {
  // Each new text is shorter than the one before it: a save cut off
  // between its write and its cut leaves the new text over the old one's
  // start, the old one's end after it.
  const auto image = Patterned<Image_Table>(1, 100), newer_image = Patterned<Image_Table>(2, 10);
  // A signalling file is mostly zeros, which keeps its text under 16 KiB.
  Sig_Table sig{}, old_sig{}, newer_sig{};
  for (int l = 64; l < 96; ++l) {
    old_sig[l].fill(200);
    sig[l].fill(12);
    newer_sig[l].fill(3);
  }
  const auto adj = Patterned<Adj_Table>(3, 100), newer_adj = Patterned<Adj_Table>(4, 10);
  const QByteArray small(1000, 's'), large(40 * 1024, 'L');
  return {
      {"image.dat", Image_File_Text(Patterned<Image_Table>(4)), Image_File_Text(image), Saving(image, Image_File_Save),
       Image_File_Text(newer_image), Saving(newer_image, Image_File_Save),
       [](const QString& p, QString* why) -> std::optional<QByteArray> {
         QString note;
         const bool loaded = Image_File_Load(p, why, &note);
         Tell(note);
         if (!loaded) return std::nullopt;
         return Image_File_Text(Radio_Image);
       }},
      {"signal.sig", Sig_File_Text(old_sig), Sig_File_Text(sig), Saving(sig, Sig_File_Write), Sig_File_Text(newer_sig),
       Saving(newer_sig, Sig_File_Write),
       [](const QString& p, QString* why) -> std::optional<QByteArray> {
         Sig_Table t{};
         QString note;
         const bool read = Sig_File_Read(p, true, &t, why, &note);
         Tell(note);
         if (!read) return std::nullopt;
         return Sig_File_Text(t);
       }},
      {"align.adj", Adj_File_Text(Patterned<Adj_Table>(6)), Adj_File_Text(adj), Saving(adj, Adj_File_Save),
       Adj_File_Text(newer_adj), Saving(newer_adj, Adj_File_Save),
       [](const QString& p, QString* why) -> std::optional<QByteArray> {
         QString note;
         const bool loaded = Adj_File_Load(p, why, &note);
         Tell(note);
         if (!loaded) return std::nullopt;
         return Adj_File_Text(Adj_Image);
       }},
      // Either side of the 16 KiB a file stream buffers before it writes.
      {"small.txt", "old small text\r\n", small,
       [small](const QString& p, QString* why) { return Write_Whole_File(p, small, why); }},
      {"large.txt", "old large text\r\n", large,
       [large](const QString& p, QString* why) { return Write_Whole_File(p, large, why); }},
  };
}

// The savers of the three kinds of file the program writes.
std::vector<Save_Case> File_Savers() {
  std::vector<Save_Case> all = Save_Cases();
  all.resize(3);
  return all;
}

bool Is_Temporary_Of(const QString& entry, const QString& name) {
  static const QRegularExpression pattern("^\\.(.*)\\.[0-9a-f]{8}\\.tmp$");
  const QRegularExpressionMatch m = pattern.match(entry);
  return m.hasMatch() && m.captured(1) == name;
}

// The temporaries of the file name in folder (paths).
QStringList Temporaries(const QString& folder, const QString& name) {
  QStringList found;
  for (const QString& e : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (Is_Temporary_Of(e, name)) found << QDir(folder).filePath(e);
  return found;
}

// Who a child process runs as: root, or one of the users of the shared file.
enum class As { Root, Owner, Member, Second_Member, Named, Stranger };

// Async-signal-safe.
bool Become(As who) {
  switch (who) {
    case As::Root: return true;
    case As::Owner: return shared_file::Become_Owner();
    case As::Member: return shared_file::Become_Member();
    case As::Second_Member: return shared_file::Become_Second_Member();
    case As::Named: return shared_file::Become_Named();
    case As::Stranger: return shared_file::Become_Stranger();
  }
  return false;
}

// A process of its own: how it ended.
struct Child_End {
  bool ran = false;     // it got as far as its work
  bool killed = false;  // stopped by the test's SIGKILL
  int code = -1;        // its exit code otherwise: 0 done, 1 refused
  QString out;          // what the work gave: a refusal's reason, or what a load took in
  QStringList messages;  // what its loads and saves told (Told), and the message boxes it showed
};

// A unit of work for a child, which puts what it has to say in *out.
using Work = std::function<bool(QString*)>;

Work Save_Work(const Saver& save, const QString& path) {
  return [save, path](QString* out) { return save(path, out); };
}

Work Load_Work(const Loader& load, const QString& path) {
  return [load, path](QString* out) {
    const std::optional<QByteArray> text = load(path, out);
    if (text) *out = QString::fromLatin1(*text);
    return bool(text);
  };
}

// Where a traced child is killed: at a stop on its way into or out of a
// system call, counted from the start of its work; or on its way into the
// nth call (from 1) of one system call, where name is given counting only
// the calls whose argument name_arg (from 0) is the path name.
struct Kill_Point {
  int stop = -1;
  long call = -1;
  int nth = 0;
  const char* name = nullptr;
  int name_arg = 1;
  bool Traced() const { return stop >= 0 || call >= 0; }
};

// Whether the traced process's string at addr is name.
bool Names(pid_t pid, __u64 addr, const char* name) {
  const size_t n = std::strlen(name) + 1;
  std::string got(n, '\0');
  iovec here{got.data(), n}, there{reinterpret_cast<void*>(addr), n};
  return ::process_vm_readv(pid, &here, 1, &there, 1, 0) == static_cast<ssize_t>(n) &&
         std::memcmp(got.data(), name, n) == 0;
}

// A child process at work, and where it reports.
struct Child {
  pid_t pid = -1;
  FILE* report = nullptr;
};

// Starts work in a child process of its own, as who; traced, it stops
// itself before the work for its tracer. Async-signal-safe calls only
// between fork and the work.
Child Start_Child(const Work& work, As who, bool traced = false) {
  Child c;
  // Not a pipe: what a load took in may be more than a pipe holds, and the
  // test reads only once the child has ended.
  c.report = std::tmpfile();
  if (!c.report) return c;
  const int report_fd = ::fileno(c.report);
  c.pid = ::fork();
  if (c.pid == 0) {
    if (traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(98);
    if (!Become(who)) ::_exit(97);
    Told().clear();
    Msg_Set_Handler([](const Msg_Call& m) {
      Told() << "box: " + m.text;
      return Msg_Answer::Ok;
    });
    if (traced) ::raise(SIGSTOP);
    QString out;
    const bool done = work(&out);
    // The messages, each ended by a record separator, then what the work gave.
    QByteArray text;
    for (const QString& m : Told()) text += m.toUtf8() + '\x1e';
    text += '\x1d' + out.toUtf8();
    for (qsizetype at = 0; at < text.size();) {
      const ssize_t n = ::pwrite(report_fd, text.constData() + at, static_cast<size_t>(text.size() - at), at);
      if (n <= 0) break;
      at += n;
    }
    ::_exit(done ? 0 : 1);
  }
  return c;
}

// How a child that has ended (with the wait status st) ended, and what it
// reported.
Child_End Ended(const Child& c, int st) {
  Child_End end;
  end.ran = WIFEXITED(st) && WEXITSTATUS(st) < 97;
  end.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  QByteArray text;
  char buf[4096];
  for (ssize_t n; (n = ::pread(::fileno(c.report), buf, sizeof buf, text.size())) > 0;) text.append(buf, n);
  const qsizetype split = text.indexOf('\x1d');
  end.messages = QString::fromUtf8(text.left(std::max<qsizetype>(split, 0))).split('\x1e', Qt::SkipEmptyParts);
  end.out = QString::fromUtf8(text.mid(split + 1));
  return end;
}

// Waits for a child started untraced to end; *max_rss_kb (when given) gets
// the most memory it held at once.
Child_End Wait_Child(const Child& c, long* max_rss_kb = nullptr) {
  if (c.pid < 0) {
    if (c.report) std::fclose(c.report);
    return {};
  }
  int st = 0;
  rusage use{};
  ::wait4(c.pid, &st, 0, &use);
  if (max_rss_kb) *max_rss_kb = use.ru_maxrss;
  Child_End end = Ended(c, st);
  std::fclose(c.report);
  return end;
}

// Lets a traced child run until it reaches the point (a stop, or the way
// into a system call): true, the child stopped there; false, it ended
// first or could not be traced (*st: how it ended).
bool Trace_To(pid_t pid, Kill_Point at, int* st) {
  ::waitpid(pid, st, 0);
  if (!WIFSTOPPED(*st)) return false;  // no tracing here
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  int stops = 0, pass = 0, calls = 0;
  for (;;) {
    if (stops == at.stop || (at.call >= 0 && calls == at.nth)) return true;
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
    if (::waitpid(pid, st, 0) != pid || !WIFSTOPPED(*st)) return false;
    const bool syscall_stop = WSTOPSIG(*st) == (SIGTRAP | 0x80);
    pass = syscall_stop ? 0 : WSTOPSIG(*st);
    if (syscall_stop) ++stops;
    __ptrace_syscall_info info{};
    if (syscall_stop && at.call >= 0 &&
        ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) > 0 &&
        info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == static_cast<__uint64_t>(at.call) &&
        (!at.name || Names(pid, info.entry.args[at.name_arg], at.name)))
      ++calls;
  }
}

// Where a traced child started by Start_Child stands: held at the point
// asked; not traced, as a process cannot be traced here; or ended before
// it came to the point (then waited for).
enum class Held { At, Untraceable, Ended };
Held Hold_At(const Child& c, Kill_Point at) {
  int st = 0;
  if (Trace_To(c.pid, at, &st)) return Held::At;
  Wait_Child(c);
  return WIFEXITED(st) && WEXITSTATUS(st) == 98 ? Held::Untraceable : Held::Ended;
}

// Runs work in a child process of its own, as who, killed at kill when it
// is traced there (when it makes fewer calls, it ends by itself).
Child_End Run_In_Child(const Work& work, As who, Kill_Point kill) {
  const Child c = Start_Child(work, who, kill.Traced());
  if (!kill.Traced() || c.pid < 0) return Wait_Child(c);
  struct Close_Report {
    FILE* f;
    ~Close_Report() { std::fclose(f); }
  } close_report{c.report};
  int st = 0;
  if (Trace_To(c.pid, kill, &st)) {
    ::kill(c.pid, SIGKILL);
    ::waitpid(c.pid, &st, 0);
    Child_End end;
    end.ran = end.killed = true;
    return end;
  }
  if (!WIFEXITED(st) && !WIFSIGNALED(st)) return {};
  return Ended(c, st);
}

// The test's users are in the user database from the start, before any
// test mounts a folder of its own.
class Users_Environment : public testing::Environment {
public:
  void SetUp() override {
    if (::geteuid() == 0) shared_file::Enter_User_Database();
  }
};
[[maybe_unused]] testing::Environment* const kUsers = testing::AddGlobalTestEnvironment(new Users_Environment);

// Unmounts what a test mounted at at, when it goes.
struct Unmount {
  QByteArray at;
  ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
};

// Mounts a ramfs, a file system that keeps no extended attributes (so no
// save can mark a file there), over the folder at, with the mode given
// ("mode=1777"), and has *unmount unmount it. False where none can be
// mounted.
bool Mount_Ramfs(const QString& at, const char* mode, std::optional<Unmount>* unmount) {
  const QByteArray name = QFile::encodeName(at);
  if (::mount("ramfs", name.constData(), "ramfs", 0, mode) != 0) return false;
  unmount->emplace(name);
  return true;
}

// Gives the shared group its first members back when it goes, for a test
// that takes one out of it.
struct Shared_Group_Back {
  ~Shared_Group_Back() { shared_file::Set_Shared_Group_Members(shared_file::kShared_Group_Members); }
};

// A folder for the tests that save hundreds of times: a tmpfs of its own
// where one can be mounted, for the syncs of every save cost nothing there
// and a lot on a disk; else a folder on the disk. Each case makes a folder
// of its own inside it.
class Quick_Folder {
public:
  Quick_Folder() {
    mounted_ = ::mount("tmpfs", QFile::encodeName(base_.path()).constData(), "tmpfs", 0, "mode=1777") == 0;
  }
  ~Quick_Folder() {
    if (mounted_) ::umount2(QFile::encodeName(base_.path()).constData(), MNT_DETACH);
  }
  Quick_Folder(const Quick_Folder&) = delete;
  Quick_Folder& operator=(const Quick_Folder&) = delete;
  QString Case_Template() const { return base_.filePath("case-XXXXXX"); }

private:
  QTemporaryDir base_;
  bool mounted_ = false;
};

// A folder and a file holding text: shared in the group (the owner's, the
// member saves into it), or the saver's own, mode 640.
void Put_Up(const QTemporaryDir& dir, const QString& path, const QByteArray& text, bool shared) {
  Write(path, text);
  if (shared) {
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
  } else {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  }
}

// Whether the file at path carries a save's mark: the save into it that
// set the mark has not yet succeeded. Of any length: asked for its size
// alone.
bool Marked(const QString& path) {
  return ::getxattr(QFile::encodeName(path).constData(), Save_Mark_Attribute, nullptr, 0) >= 0;
}

// What an open says of a file whose cut-off save it undid: the file holds
// again the text it held before that save.
std::string Put_Back_Message(const char* name) {
  return std::string("The last save of \"") + name +
         "\" was cut off before it was complete; the text the file held before it has now been put back from the "
         "copy that save kept beside the file.";
}

// What a load says of a file whose save into it did not finish where the
// text it held before cannot be put back: the file carries the save's mark
// (marked), or, without marks, the record that fits it is of a user who may
// not write the file now. As the note of a load that takes the file in as
// it is, or as the reason a load refuses it.
std::string Unfinished_Message(const char* name, bool marked, bool as_note) {
  std::string words =
      marked ? std::string("the last save of \"") + name +
                   "\" did not finish, so the file may hold part of that save's new text, and no copy of the text it "
                   "held before can be read beside this name of the file"
             : std::string("the last save of \"") + name +
                   "\" may not have finished, so the file may hold part of that save's new text, and the only copy "
                   "of the text it held before was made by a user who may not write the file now";
  if (!as_note) return words;
  words[0] = 'T';
  return words + ". The file was read as it is.";
}

// What a load says of a file that a record beside it may fit which the
// reader may not read, on a file system without marks: as its note, or as
// the reason it refuses the file.
std::string Unreadable_Message(const char* name, bool as_note) {
  std::string words = std::string("the last save of \"") + name +
                      "\" may not have finished, so the file may hold part of that save's new text, and the copy "
                      "of the text it held before, beside the file, may not be read by this user";
  if (!as_note) return words;
  words[0] = 'T';
  return words + ". The file was read as it is.";
}

// The owner's open of a file whose save was cut off in the midst of its
// write: it puts the old text back, takes it in and says so.
void Expect_Owners_Open_Puts_Back(const Save_Case& c, const QString& path) {
  const Child_End opened = Run_In_Child(Load_Work(c.load, path), As::Owner, {});
  EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
  EXPECT_TRUE(opened.out.toLatin1() == c.old_text);
  EXPECT_EQ(opened.messages.join('\n').toStdString(), Put_Back_Message(c.name));
  EXPECT_TRUE(Bytes_On_Disk(path) == c.old_text);
}

// A member's save of the shared file cut off in the midst of its write into
// the file, which then holds neither text.
void Cut_Off_Mid_Write(const Save_Case& c, const QTemporaryDir& dir, const QString& path) {
  ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
  // Killed on its way into the second ftruncate: the record's is the first,
  // the file's the second, once the new text is written over the old.
  const Child_End end = Run_In_Child(Save_Work(c.save, path), As::Member, Kill_Point{-1, SYS_ftruncate, 2});
  ASSERT_TRUE(end.killed);
  const QByteArray now = Bytes_On_Disk(path);
  ASSERT_TRUE(now != c.old_text && now != c.new_text);
  ASSERT_EQ(Temporaries(dir.path(), c.name).size(), 1);
}
}  // namespace

// A path that ends in '/', "/." or "/.." names a folder. A save to it is
// refused in the words the system gives a load of it: a file's name
// followed by one of them, a name that leads to no file, a folder. Nothing
// is written or made.
TEST(WholeFileSave, APathEndingInASlashIsRefused) {
  QTemporaryDir dir;
  Write(dir.filePath("x.dat"), "old");
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  const struct {
    const char* name;
    int err;
  } cases[] = {{"x.dat/", ENOTDIR},  {"new.dat/", ENOENT},  {"sub/", EISDIR},   {"x.dat/.", ENOTDIR},
               {"new.dat/.", ENOENT}, {"sub/.", EISDIR},     {"x.dat/..", ENOTDIR}, {"new.dat/..", ENOENT},
               {"sub/..", EISDIR}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const QString path = dir.filePath(k.name);
    QString why, load_why;
    EXPECT_FALSE(Write_Whole_File(path, "new", &why));
    EXPECT_EQ(why.toStdString(), File_Error_Reason(k.err).toStdString());
    QByteArray loaded;
    EXPECT_FALSE(Read_Bounded_File(path, 100, &loaded, &load_why));
    if (k.err == ENOTDIR) {
      EXPECT_EQ(load_why.toStdString(), why.toStdString());
    }
    EXPECT_TRUE(Bytes_On_Disk(dir.filePath("x.dat")) == "old");
    EXPECT_EQ(Everything_In(dir.path()), "sub x.dat");
  }
}

// A disk that takes no more bytes, at the start, half-way or at the last
// byte: the save says why, in the interface's language, and the file being
// replaced stays byte for byte as it was, with no temporary beside it.
TEST(WholeFileSave, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  for (const Save_Case& c : Save_Cases()) {
    ASSERT_NE(c.old_text, c.new_text) << c.name;
    for (qint64 limit : {qint64(0), c.new_text.size() / 2, c.new_text.size() - 1}) {
      for (int lang : {0, -1}) {
        SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(limit) + " lang " + std::to_string(lang));
        QTemporaryDir dir;
        const QString path = dir.filePath(c.name);
        Write(path, c.old_text);
        Lang_Flag = lang;
        QString why;
        bool saved;
        {
          File_Size_Limit full(static_cast<rlim_t>(limit));
          ASSERT_TRUE(full.Active());
          saved = c.save(path, &why);
        }
        EXPECT_FALSE(saved) << "a save that did not reach the disk reports success";
        EXPECT_EQ(why.toStdString(), File_Error_Reason(EFBIG).toStdString());
        EXPECT_EQ(Has_Han(why), lang != 0) << why.toStdString();
        const QByteArray now = Bytes_On_Disk(path);
        EXPECT_TRUE(now == c.old_text) << "the old file was damaged: " << now.size() << " bytes now";
        EXPECT_EQ(Everything_In(dir.path()), c.name) << "a temporary was left behind";
      }
    }
    // With room enough the same save goes through.
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    Write(path, c.old_text);
    QString why;
    {
      File_Size_Limit room(static_cast<rlim_t>(c.new_text.size()));
      ASSERT_TRUE(room.Active());
      EXPECT_TRUE(c.save(path, &why)) << c.name << ": " << why.toStdString();
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text) << c.name;
    EXPECT_EQ(Everything_In(dir.path()), c.name);
  }
  Lang_Flag = 0;
}

// Replacing a file keeps what the user set on it: its permissions, and a
// link stays a link to the file that now holds the new text. What cannot be
// replaced by a file is refused before anything is written.
TEST(WholeFileSave, KeepsPermissionsAndLinksAndRefusesWhatIsNoFile) {
  QTemporaryDir dir;
  const QString real = dir.filePath("real.dat"), link = dir.filePath("link.dat");
  Write(real, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
  ASSERT_TRUE(QFile::link(real, link));
  QString why;
  ASSERT_TRUE(Write_Whole_File(link, "new", &why)) << why.toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(Bytes_On_Disk(real), "new");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // A new file gets what the user's mask allows, as any other file would.
  const mode_t mask = ::umask(022);
  const bool made = Write_Whole_File(dir.filePath("new.dat"), "x", &why);
  ::umask(mask);
  ASSERT_TRUE(made) << why.toStdString();
  ASSERT_EQ(::stat(QFile::encodeName(dir.filePath("new.dat")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  const QString fifo = dir.filePath("fifo.dat");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(Write_Whole_File(fifo, "x", &why));
  EXPECT_EQ(why.toStdString(), "it is not a regular file");
  EXPECT_FALSE(QFileInfo(fifo).isFile()) << "the FIFO is still there";
  EXPECT_EQ(Everything_In(dir.path()), "fifo.dat link.dat new.dat real.dat");

  // A folder the user may not write in (root writes anywhere).
  const QString locked = dir.filePath("locked");
  ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
  Write(locked + "/old.sig", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
  if (::geteuid() != 0) {
    Lang_Flag = -1;
    EXPECT_FALSE(Write_Whole_File(locked + "/old.sig", "new", &why));
    EXPECT_TRUE(why.contains(File_Error_Reason(EACCES))) << why.toStdString();
    Lang_Flag = 0;
    EXPECT_EQ(Bytes_On_Disk(locked + "/old.sig"), "old");
    EXPECT_EQ(Everything_In(locked), "old.sig");
  }
  ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST(BoundedRead, RefusesWhatIsNotARegularFileWithoutBlocking) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("x.dat"), zero = dir.filePath("zero.dat"), folder = dir.filePath("f.dat");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  ASSERT_TRUE(QDir(dir.path()).mkdir("f.dat"));
  for (const QString& path : {fifo, zero, folder, QString("/dev/zero")}) {
    SCOPED_TRACE(path.toStdString());
    for (int lang : {0, -1}) {
      Lang_Flag = lang;
      QElapsedTimer t;
      t.start();
      QByteArray out = "untouched";
      QString why;
      EXPECT_FALSE(Read_Bounded_File(path, 4096, &out, &why));
      EXPECT_LT(t.elapsed(), 2000) << "returned at once";
      EXPECT_EQ(out, "untouched");
      EXPECT_EQ(Has_Han(why), lang != 0) << why.toStdString();
      if (lang == 0) {
        EXPECT_EQ(why, "it is not a regular file");
      }
      // The image loader goes through it too, and leaves the image alone.
      Radio_Image[3][4] = 0x42;
      EXPECT_FALSE(Image_File_Load(path, &why));
      EXPECT_EQ(Radio_Image[3][4], 0x42);
    }
  }
  Lang_Flag = 0;
}

TEST(BoundedRead, ReadsUpToTheCapAndRefusesMore) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.dat");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(100, 'a'));
  f.close();
  QByteArray out;
  QString why;
  EXPECT_TRUE(Read_Bounded_File(path, 100, &out, &why)) << why.toStdString();
  EXPECT_EQ(out, QByteArray(100, 'a'));
  out.clear();
  EXPECT_FALSE(Read_Bounded_File(path, 99, &out, &why));
  EXPECT_TRUE(out.isEmpty());
  EXPECT_EQ(why, "the file is too large");
  EXPECT_FALSE(Read_Bounded_File(dir.filePath("missing.dat"), 100, &out, &why));
  EXPECT_EQ(why, "the file does not exist");
  // A file the user may not read: the reason in the interface's language.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
  if (!QFile(path).open(QIODevice::ReadOnly)) {  // root reads anything
    Lang_Flag = -1;
    EXPECT_FALSE(Read_Bounded_File(path, 100, &out, &why));
    EXPECT_EQ(why, File_Error_Reason(EACCES));
    EXPECT_TRUE(Has_Han(why));
    Lang_Flag = 0;
  }
}

TEST(FileErrorReason, BothLanguagesForTheCommonCauses) {
  for (int err : {ENOSPC, EACCES, EROFS, ENOENT, EISDIR, EIO, 12345}) {
    Lang_Flag = 0;
    const QString en = File_Error_Reason(err);
    Lang_Flag = -1;
    const QString zh = File_Error_Reason(err);
    Lang_Flag = 0;
    EXPECT_FALSE(en.isEmpty()) << err;
    EXPECT_FALSE(Has_Han(en)) << err;
    EXPECT_TRUE(Has_Han(zh)) << err;
  }
  EXPECT_EQ(File_Error_Reason(ENOSPC), "there is no space left on the disk");
}

// A save killed at any point (each stop on the way into or out of a system
// call in turn) leaves the file so that the next open gives the old text or
// the complete new one, never part of it; the new one only once the save
// has succeeded (a save into the file itself: its mark is off the file).
// Otherwise the open puts the old text back, says so, and the file holds
// the old text. The
// owner, group and mode stay, whether the file is the saver's own (replaced
// by a rename) or another owner's in a shared group (written in place). The
// next save puts the new text in place and clears what the killed one left.
TEST(WholeFileSave, AKilledSaveLeavesTheOldOrTheCompleteNewText) {
  const bool root = ::geteuid() == 0;
  const Quick_Folder quick;
  for (bool shared : {false, true}) {
    if (shared && !root) continue;
    for (const Save_Case& c : File_Savers()) {
      for (int kill_at = 0;; ++kill_at) {
        SCOPED_TRACE(std::string(c.name) + (shared ? " shared" : " own") + " killed at stop " +
                     std::to_string(kill_at));
        QTemporaryDir dir(quick.Case_Template());
        const QString path = dir.filePath(c.name);
        ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, shared));
        const std::string kept = shared_file::Owner_Group_Mode(path);
        const Child_End end = Run_In_Child(Save_Work(c.save, path), shared ? As::Member : As::Root, Kill_Point{kill_at});
        if (!end.ran && kill_at == 0) GTEST_SKIP() << "a process cannot be traced here";
        ASSERT_TRUE(end.ran);
        const QByteArray now = Bytes_On_Disk(path);
        const bool marked = Marked(path);
        if (!end.killed) {
          EXPECT_EQ(end.code, 0) << end.out.toStdString();
          EXPECT_TRUE(now == c.new_text);
          EXPECT_FALSE(marked) << "a save that succeeded left its mark";
          EXPECT_EQ(shared_file::Owner_Group_Mode(path), kept);
          EXPECT_EQ(Everything_In(dir.path()), c.name);
          break;
        }
        {
          Told_Recorder rec;
          QString why;
          const std::optional<QByteArray> loaded = c.load(path, &why);
          ASSERT_TRUE(loaded) << "the next open refused the file: " << why.toStdString();
          EXPECT_TRUE(*loaded == c.old_text || *loaded == c.new_text) << "the open took in part of the new text";
          // The save succeeded once its mark was off the file; until then
          // the file gets its old text back, whole new text or not.
          EXPECT_TRUE(*loaded == (now == c.new_text && !marked ? c.new_text : c.old_text))
              << "a file left written in part, or by a save that had not yet succeeded, was not put back to its "
                 "old text";
          EXPECT_TRUE(Bytes_On_Disk(path) == *loaded) << "the file does not hold what the open took in";
          EXPECT_EQ(rec.Texts().join('\n').toStdString(), now == *loaded ? "" : Put_Back_Message(c.name));
          EXPECT_EQ(shared_file::Owner_Group_Mode(path), kept);
        }
        const Child_End next = Run_In_Child(Save_Work(c.save, path), shared ? As::Member : As::Root, {});
        EXPECT_EQ(next.code, 0) << "the next save: " << next.out.toStdString();
        EXPECT_TRUE(next.messages.isEmpty()) << next.messages.join('\n').toStdString();
        EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text);
        EXPECT_EQ(shared_file::Owner_Group_Mode(path), kept);
        EXPECT_EQ(Everything_In(dir.path()), c.name) << "the next save left what the killed one left";
        if (HasFailure()) return;
      }
    }
  }
}

// A member's save of a shared file cut off in the midst of its write, then
// the next save (of a newer text) or the next open cut off too, at each
// point in turn: the text the file held before the first save is kept
// until the file holds it again, or the newer text. Then an open gives one
// of the two, and the member's save of the newer text goes through and
// leaves nothing beside the file.
// The open is the same for every kind of file (the test above opens each
// kind); it is cut off with the image file only, to keep the test short.
TEST(WholeFileSave, TheEarlierTextIsKeptUntilTheFileHoldsItOrANewerOne) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Quick_Folder quick;
  const std::vector<Save_Case> savers = File_Savers();
  for (const Save_Case& c : savers) {
    struct Next {
      const char* what;
      Saver save;  // else the open
      std::vector<QByteArray> then;
    };
    std::vector<Next> nexts = {{"save", c.save_newer, {c.old_text, c.newer_text}}};
    if (&c == &savers.front()) nexts.push_back({"open", {}, {c.old_text}});
    for (const Next& next : nexts) {
      for (int kill_at = 0;; ++kill_at) {
        SCOPED_TRACE(std::string(c.name) + ", the next " + next.what + " killed at stop " + std::to_string(kill_at));
        QTemporaryDir dir(quick.Case_Template());
        const QString path = dir.filePath(c.name);
        ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
        const Child_End end =
            Run_In_Child(next.save ? Save_Work(next.save, path) : Load_Work(c.load, path), As::Member, Kill_Point{kill_at});
        ASSERT_TRUE(end.ran);
        if (!end.killed) {
          EXPECT_EQ(end.code, 0) << end.out.toStdString();
          EXPECT_EQ(end.messages.join('\n').toStdString(), Put_Back_Message(c.name));
          EXPECT_TRUE(Bytes_On_Disk(path) == next.then.back());
          if (!next.save) {
            EXPECT_TRUE(end.out.toLatin1() == c.old_text);
          }
          EXPECT_EQ(Everything_In(dir.path()), c.name);
          break;
        }
        {
          Told_Recorder rec;
          QString why;
          const std::optional<QByteArray> loaded = c.load(path, &why);
          ASSERT_TRUE(loaded) << "the open refused the file: " << why.toStdString();
          EXPECT_TRUE(std::find(next.then.begin(), next.then.end(), *loaded) != next.then.end())
              << "the open took in neither complete text";
          EXPECT_TRUE(Bytes_On_Disk(path) == *loaded);
        }
        const Child_End last = Run_In_Child(Save_Work(c.save_newer, path), As::Member, {});
        EXPECT_EQ(last.code, 0) << last.out.toStdString();
        EXPECT_TRUE(Bytes_On_Disk(path) == c.newer_text);
        EXPECT_EQ(shared_file::Owner_Group_Mode(path), shared_file::Shared_Owner_Group_Mode());
        EXPECT_EQ(Everything_In(dir.path()), c.name);
        if (HasFailure()) return;
      }
    }
  }
}

// The record of a cut-off save is applied only to the file it was made for,
// as that save left it, and only when whoever made it may write the file: a
// file put in its place since, or written since, is newer, and an open
// takes it in as it is; so does a file next to a record that a user who
// may not write the file made. A file that holds the whole new text of a
// save that never told its user it succeeded gets its old text back, and
// the record goes. The next save
// (root's) clears the record of the file it found; a record of a file put
// in its place since, or one made by a user who may not write the file, is
// no leftover of the file's, and stays.
TEST(WholeFileSave, ARecordIsAppliedOnlyToTheFileItWasMadeFor) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = File_Savers()[0];
  const struct {
    const char* what;
    std::function<void(const QString& path, const QString& record)> change;
    bool record_stays;
    bool whole = true;        // the file holds a whole text, else what the cut-off save left
    bool of_the_file = true;  // the record is one of the file the next save finds
    bool put_back = false;    // the open puts back the old text
  } cases[] = {
      {"replaced by a file with the old text",
       [&](const QString& path, const QString&) {
         Write(path + ".new", c.old_text);
         ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
       },
       true, true, false},
      {"written over with a newer text", [&](const QString& path, const QString&) { Write(path, c.newer_text); },
       true},
      {"written over with the new text", [&](const QString& path, const QString&) { Write(path, c.new_text); },
       false, true, true, true},
      {"the record made by a user who may not write the file",
       [](const QString&, const QString& record) {
         ASSERT_EQ(::chown(QFile::encodeName(record).constData(), shared_file::kNamed, shared_file::kNamed_Own_Group),
                   0);
       },
       true, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
    ASSERT_NO_FATAL_FAILURE(k.change(path, Temporaries(dir.path(), c.name).value(0)));
    const QByteArray now = Bytes_On_Disk(path);
    Told_Recorder rec;
    QString why;
    const std::optional<QByteArray> loaded = c.load(path, &why);
    const QByteArray then = k.put_back ? c.old_text : now;
    if (k.whole) {
      ASSERT_TRUE(loaded) << why.toStdString();
      EXPECT_TRUE(*loaded == then);
    } else {
      EXPECT_FALSE(loaded) << "the file was completed from the record";
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == then);
    EXPECT_EQ(rec.Texts().join('\n').toStdString(), k.put_back ? Put_Back_Message(c.name) : "");
    EXPECT_EQ(Temporaries(dir.path(), c.name).size(), k.record_stays ? 1 : 0);
    const Child_End next = Run_In_Child(Save_Work(c.save_newer, path), As::Root, {});
    EXPECT_EQ(next.code, 0) << next.out.toStdString();
    EXPECT_TRUE(next.messages.isEmpty());
    EXPECT_TRUE(Bytes_On_Disk(path) == c.newer_text);
    EXPECT_EQ(Temporaries(dir.path(), c.name).size(), k.record_stays && !k.of_the_file ? 1 : 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              k.record_stays && !k.of_the_file ? 2 : 1);
  }
}

// While another process holds the file's lock (a save writing into it), an
// open and a save into the file wait for it a while and are then refused in
// words; while one holds the record the file's mark names (a save still at
// work on it), an open is refused in the same words, as the text the file
// held before cannot be put back just then. Both leave file and record as
// they were. Once they are let go, the next open puts back the text the
// file held before the cut-off save.
TEST(WholeFileSave, ASaveAtWorkIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = File_Savers()[0];
  for (const bool file_held : {true, false}) {
    SCOPED_TRACE(file_held ? "the file's lock held" : "the record's lock held");
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
    const QByteArray mixed = Bytes_On_Disk(path);
    const QString held = file_held ? path : Temporaries(dir.path(), c.name).value(0);
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    {
      Told_Recorder rec;
      QString why;
      EXPECT_FALSE(c.load(path, &why)) << "the open took in what the file holds neither of";
      EXPECT_TRUE(why.contains("another save is writing to the file just now")) << why.toStdString();
      EXPECT_TRUE(rec.Texts().isEmpty()) << rec.Texts().join('\n').toStdString();
    }
    if (file_held) {
      Lang_Flag = -1;
      const Child_End zh = Run_In_Child(Save_Work(c.save_newer, path), As::Member, {});
      Lang_Flag = 0;
      const Child_End en = Run_In_Child(Save_Work(c.save_newer, path), As::Member, {});
      EXPECT_EQ(en.code, 1);
      EXPECT_EQ(en.out.toStdString(), "another save is writing to the file just now");
      EXPECT_EQ(zh.code, 1);
      EXPECT_TRUE(Has_Han(zh.out)) << zh.out.toStdString();
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == mixed);
    EXPECT_EQ(Temporaries(dir.path(), c.name).size(), 1);
    ::close(fd);
    Told_Recorder rec;
    QString why;
    const std::optional<QByteArray> loaded = c.load(path, &why);
    ASSERT_TRUE(loaded) << why.toStdString();
    EXPECT_TRUE(*loaded == c.old_text);
    EXPECT_EQ(rec.Texts().join('\n').toStdString(), Put_Back_Message(c.name));
    EXPECT_EQ(Everything_In(dir.path()), c.name);
  }
}

// A user who may read but not write the file gets the text it held before
// its cut-off save from the record, in both languages told that the file
// itself could not be put back and why; file and record stay as they were.
// Once the user may write the file, the next open puts that text back.
TEST(WholeFileSave, AReaderWhoMayNotWriteTheFileGetsTheTextFromTheRecord) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = File_Savers()[0];
  QTemporaryDir dir;
  const QString path = dir.filePath(c.name);
  ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
  const QByteArray mixed = Bytes_On_Disk(path), name = QFile::encodeName(path);
  ASSERT_EQ(::chmod(name.constData(), 0644), 0);
  for (int lang : {0, -1}) {
    Lang_Flag = lang;
    const Child_End end = Run_In_Child(Load_Work(c.load, path), As::Member, {});
    const QString denied = File_Error_Reason(EACCES);
    Lang_Flag = 0;
    EXPECT_EQ(end.code, 0) << end.out.toStdString();
    EXPECT_TRUE(end.out.toLatin1() == c.old_text);
    ASSERT_EQ(end.messages.size(), 1);
    if (lang == 0) {
      EXPECT_EQ(end.messages[0].toStdString(),
                "The last save of \"image.dat\" was cut off before it was complete. The text the file held before it "
                "was read from the copy that save kept beside the file; the file itself could not be put back "
                "(permission denied).");
    } else {
      EXPECT_TRUE(Has_Han(end.messages[0]) && end.messages[0].contains(denied))
          << end.messages[0].toStdString();
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == mixed);
    EXPECT_EQ(Temporaries(dir.path(), c.name).size(), 1);
  }
  ASSERT_EQ(::chmod(name.constData(), shared_file::kFile_Mode), 0);
  const Child_End end = Run_In_Child(Load_Work(c.load, path), As::Member, {});
  EXPECT_EQ(end.code, 0) << end.out.toStdString();
  EXPECT_EQ(end.messages.join('\n').toStdString(), Put_Back_Message(c.name));
  EXPECT_TRUE(Bytes_On_Disk(path) == c.old_text);
  EXPECT_EQ(Everything_In(dir.path()), c.name);
}

// A save removes only what earlier saves of the same file left behind:
// names of exactly its own pattern, regular files, and none that a save at
// work holds locked.
TEST(WholeFileSave, TheNextSaveRemovesOnlyItsOwnLeftTemporaries) {
  QTemporaryDir dir;
  const QString path = dir.filePath("old.dat");
  Write(path, "old");
  const QStringList left = {".old.dat.0123abcd.tmp", ".old.dat.ffffffff.tmp"};
  const QStringList kept_files = {
      ".old.dat.0123ABCD.tmp",      // not the program's digits
      ".old.dat.0123abc.tmp",       // seven digits
      ".old.dat.0123abcde.tmp",     // nine
      ".old.dat.0123abcd.tmp.bak",  // something else's
      "old.dat.0123abcd.tmp",       // not hidden
      ".other.dat.0123abcd.tmp",    // another file's
      ".xold.dat.0123abcd.tmp",
      ".old.dat.00000001.tmp",      // at work: locked
  };
  for (const QString& n : left + kept_files) Write(dir.filePath(n), "tmp");
  ASSERT_TRUE(QDir(dir.path()).mkdir(".old.dat.0000000a.tmp"));
  ASSERT_TRUE(QFile::link(dir.filePath(".other.dat.0123abcd.tmp"), dir.filePath(".old.dat.0000000b.tmp")));
  const int busy = ::open(QFile::encodeName(dir.filePath(".old.dat.00000001.tmp")).constData(), O_RDONLY);
  ASSERT_GE(busy, 0);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  QString why;
  ASSERT_TRUE(Write_Whole_File(path, "new", &why)) << why.toStdString();
  ::close(busy);
  QStringList want = kept_files;
  want << "old.dat" << ".old.dat.0000000a.tmp" << ".old.dat.0000000b.tmp";
  want.sort();
  EXPECT_EQ(Everything_In(dir.path()), want.join(' ').toStdString());
  EXPECT_EQ(Bytes_On_Disk(path), "new");
}

// A file mounted over the name cannot be replaced by a rename (EBUSY): the
// save writes the new text into the mounted file itself, which keeps its
// mode, and leaves nothing beside it.
TEST(WholeFileSave, AFileMountedOverTheNameIsWrittenInPlace) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.dat"), b = dir.filePath("b.dat");
  Write(a, "a");
  Write(b, "under the mount");
  ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0640), 0);
  if (::mount(QFile::encodeName(a).constData(), QFile::encodeName(b).constData(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
  Unmount unmount{QFile::encodeName(b)};
  for (const Save_Case& c : File_Savers()) {
    SCOPED_TRACE(c.name);
    Write(a, c.old_text);
    QString why;
    EXPECT_TRUE(c.save(b, &why)) << why.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(a) == c.new_text);
    EXPECT_EQ(shared_file::Owner_Group_Mode(a).substr(shared_file::Owner_Group_Mode(a).rfind(':')), ":640");
    EXPECT_EQ(Everything_In(dir.path()), "a.dat b.dat");
  }
  ASSERT_EQ(::umount2(QFile::encodeName(b).constData(), 0), 0);
  unmount.at.clear();
  EXPECT_EQ(Bytes_On_Disk(b), "under the mount");
}

// Every error a save or a load can meet has words in both languages, and no
// error at all is shown as its number (the system's own words where the
// program has none, "an unknown system error" where the system has none).
TEST(FileErrorReason, NoErrorIsShownAsANumber) {
  const int met[] = {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, ENOENT, ENOTDIR, EISDIR, ENAMETOOLONG, EIO,
                     EMFILE, ENFILE, EBUSY, EXDEV, ETXTBSY, ELOOP, EEXIST, EMLINK, EINVAL, EOPNOTSUPP, ENXIO,
                     ENODEV, ENOMEM, EAGAIN, EINTR, EOVERFLOW, EBADF, ETIMEDOUT, ESTALE, ENOLCK};
  for (int err : met) {
    Lang_Flag = -1;
    const QString zh = File_Error_Reason(err);
    Lang_Flag = 0;
    EXPECT_TRUE(Has_Han(zh)) << err << " " << zh.toStdString();
    EXPECT_FALSE(Has_Han(File_Error_Reason(err))) << err;
  }
  for (int err = 1; err < 300; ++err) {
    for (int lang : {0, -1}) {
      Lang_Flag = lang;
      const QString why = File_Error_Reason(err);
      EXPECT_FALSE(why.isEmpty()) << err;
      EXPECT_FALSE(QRegularExpression("\\b" + QString::number(err) + "\\b").match(why).hasMatch())
          << err << ": " << why.toStdString();
    }
  }
  Lang_Flag = 0;
  EXPECT_EQ(File_Error_Reason(EBUSY), "the file is in use by the system");
  EXPECT_EQ(File_Error_Reason(12345), "an unknown system error");
}

// A save into a file of two names (so into the file itself) on a disk with
// less room than the new text: it says the disk is full only where the
// disk said so. A file larger than the save reads is refused as too large,
// a new text the disk cannot take as no space; the file stays as it was.
TEST(WholeFileSave, TheDiskFullWordsAreForAFullDiskOnly) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a disk";
  const struct {
    const char* what;
    qint64 old_size, new_size;
    qint64 filler;  // another file's bytes on the disk
    int err;
  } cases[] = {
      {"a file larger than a save reads", Largest_File_Text + 64 * 1024, 1024 * 1024, 0, EOVERFLOW},
      {"a new text larger than the room left", 100, 1024 * 1024, Largest_File_Text + 64 * 1024, ENOSPC},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    // The larger file, or the filler, and less than a mebibyte to spare.
    if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=4608k,mode=0700") != 0)
      GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
    const Unmount unmount{QFile::encodeName(dir.path())};
    const QString path = dir.filePath("a.dat");
    const QByteArray old_text(k.old_size, 'o');
    Write(path, old_text);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("b.dat")).constData()), 0);
    if (k.filler > 0) Write(dir.filePath("filler"), QByteArray(k.filler, 'f'));
    QString why;
    EXPECT_FALSE(Write_Whole_File(path, QByteArray(k.new_size, 'n'), &why));
    EXPECT_EQ(why.toStdString(), File_Error_Reason(k.err).toStdString());
    EXPECT_TRUE(Bytes_On_Disk(path) == old_text);
    EXPECT_EQ(Everything_In(dir.path()), k.filler > 0 ? "a.dat b.dat filler" : "a.dat b.dat");
  }
}

// Another owner's file on a disk with room for the temporary but not for the
// file to grow by as much: the in-place write is refused before it touches
// the file, which keeps its text, owner, group and mode, with nothing left
// beside it.
TEST(WholeFileSave, AFullDiskFailsAnInPlaceSaveBeforeItTouchesTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  QTemporaryDir dir;
  const QByteArray old_text(100, 'o'), new_text(10 * 4096, 'n');
  // A page for the old file, ten for the temporary, three to spare.
  if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=56k") != 0)
    GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
  const Unmount unmount{QFile::encodeName(dir.path())};
  const QString path = dir.filePath("shared.dat");
  Write(path, old_text);
  ASSERT_TRUE(shared_file::Share(dir.path(), path));
  const Save_Case c{"shared.dat", old_text, new_text,
                    [&](const QString& p, QString* why) { return Write_Whole_File(p, new_text, why); }};
  const Child_End end = Run_In_Child(Save_Work(c.save, path), As::Member, {});
  EXPECT_EQ(end.code, 1);
  EXPECT_EQ(end.out, File_Error_Reason(ENOSPC));
  EXPECT_TRUE(Bytes_On_Disk(path) == old_text);
  EXPECT_EQ(shared_file::Owner_Group_Mode(path), shared_file::Shared_Owner_Group_Mode());
  EXPECT_EQ(Everything_In(dir.path()), "shared.dat");
}

// A name that leads to no file is refused with the reason a save would give
// (not "the file does not exist"), by each loader, in both languages.
TEST(BoundedRead, SaysWhyANameLeadsToNoFile) {
  QTemporaryDir dir;
  Write(dir.filePath("plain.dat"), "x");
  const struct {
    const char* what;
    QString path;
    int err;
  } cases[] = {
      {"a name too long", dir.filePath(QString(300, 'n') + ".dat"), ENAMETOOLONG},
      {"a path through a file", dir.filePath("plain.dat/inner.dat"), ENOTDIR},
  };
  for (const auto& k : cases) {
    for (int lang : {0, -1}) {
      SCOPED_TRACE(std::string(k.what) + " lang " + std::to_string(lang));
      Lang_Flag = lang;
      const QString reason = File_Error_Reason(k.err);
      QByteArray out;
      QString why;
      EXPECT_FALSE(Read_Bounded_File(k.path, 4096, &out, &why));
      EXPECT_EQ(why.toStdString(), reason.toStdString());
      for (const Save_Case& c : File_Savers()) {
        EXPECT_FALSE(c.load(k.path, &why)) << c.name;
        EXPECT_TRUE(why.contains(reason)) << c.name << ": " << why.toStdString();
      }
    }
  }
  Lang_Flag = 0;
}

namespace {
// An access list as the system keeps it (system.posix_acl_access): version
// 2, then each entry's tag, permissions and id, least significant byte
// first.
struct Acl_Entry {
  uint16_t tag, perm;
  uint32_t id;
};
constexpr uint16_t kAcl_User_Obj = 0x01, kAcl_User = 0x02, kAcl_Group_Obj = 0x04, kAcl_Mask = 0x10,
                   kAcl_Other = 0x20;
constexpr uint32_t kAcl_No_Id = 0xFFFFFFFFu;

QByteArray Access_List(std::initializer_list<Acl_Entry> entries) {
  QByteArray out;
  auto put = [&out](auto v) {
    char bytes[sizeof v];
    qToLittleEndian(v, bytes);
    out.append(bytes, sizeof v);
  };
  put(uint32_t{2});
  for (const Acl_Entry& e : entries) {
    put(e.tag);
    put(e.perm);
    put(e.id);
  }
  return out;
}

// The user and the group may do all of perm, the user the list names (the
// shared file's named user) may do named; others may read.
QByteArray Access_List_Naming(uint16_t perm, uint16_t group, uint16_t named, uint16_t others) {
  return Access_List({{kAcl_User_Obj, perm, kAcl_No_Id},
                      {kAcl_User, named, shared_file::kNamed},
                      {kAcl_Group_Obj, group, kAcl_No_Id},
                      {kAcl_Mask, static_cast<uint16_t>(group | named), kAcl_No_Id},
                      {kAcl_Other, others, kAcl_No_Id}});
}

// Sets an extended attribute; false with the system's reason in *why.
bool Set_Attribute(const QString& path, const char* name, const QByteArray& value, std::string* why) {
  if (::setxattr(QFile::encodeName(path).constData(), name, value.constData(), static_cast<size_t>(value.size()), 0) == 0)
    return true;
  *why = std::string(name) + ": " + std::strerror(errno);
  return false;
}

// Every extended attribute of the file, name to value.
std::map<std::string, QByteArray> Attributes_Of(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  std::map<std::string, QByteArray> out;
  char names[4096];
  const ssize_t n = ::listxattr(p.constData(), names, sizeof names);
  for (const QByteArray& name : QByteArray(names, std::max<ssize_t>(n, 0)).split('\0')) {
    if (name.isEmpty()) continue;
    char value[4096];
    const ssize_t got = ::getxattr(p.constData(), name.constData(), value, sizeof value);
    out[name.toStdString()] = got < 0 ? QByteArray("(unreadable)") : QByteArray(value, got);
  }
  return out;
}

std::string Shown(const std::map<std::string, QByteArray>& attributes) {
  std::string out;
  for (const auto& [name, value] : attributes) out += name + "=" + value.toHex().toStdString() + " ";
  return out;
}
}  // namespace

// A file with an access list (naming a user outside its group, who may
// write it) and an attribute of the user's own keeps both, with its owner,
// group and mode, whoever saves it: its owner and root (a new file put in
// its place), a member of its group (the text written into the file). The
// user the list names can save it afterwards, and it keeps them again; that
// user's save cut off, the owner's next open puts the earlier text back. A
// folder that hands a list down to new files gives none to a file that had
// none. An attribute the owner may not set (a security one, set by root)
// keeps the owner's save in the file itself, which keeps the attribute.
TEST(WholeFileSave, AccessListsAndAttributesAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  const Save_Case c = File_Savers()[0];
  const struct {
    const char* what;
    As saver;
    uint16_t group;        // the group's permissions in the file's list; 0: the file has no list
    bool folder_default;   // the folder hands a list down to new files
    const char* security;  // a security attribute on the file
    bool in_place;         // the save writes into the file itself
  } cases[] = {
      {"its owner", As::Owner, 4, false, nullptr, false},
      {"root", As::Root, 4, false, nullptr, false},
      {"a member of its group", As::Member, 6, false, nullptr, true},
      {"its owner, the folder handing a list down", As::Owner, 0, true, nullptr, false},
      {"its owner, with a security attribute", As::Owner, 4, false, "security.cv-test", true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string("saved by ") + k.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    Write(path, c.old_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    // The named user may make new files in the folder too, as a save needs.
    std::string why;
    ASSERT_TRUE(Set_Attribute(dir.path(), "system.posix_acl_access", Access_List_Naming(7, 7, 7, 5), &why))
        << "the file system here keeps no access lists (" << why << "): the test cannot run";
    if (k.folder_default) {
      ASSERT_TRUE(Set_Attribute(dir.path(), "system.posix_acl_default", Access_List_Naming(6, 6, 6, 4), &why)) << why;
    }
    if (k.group) {
      ASSERT_TRUE(Set_Attribute(path, "system.posix_acl_access", Access_List_Naming(6, k.group, 6, 4), &why)) << why;
    }
    ASSERT_TRUE(Set_Attribute(path, "user.origin", "bench 3", &why))
        << "the file system here keeps no extended attributes (" << why << "): the test cannot run";
    if (k.security) {
      ASSERT_TRUE(Set_Attribute(path, k.security, "label", &why)) << why;
    }
    const std::map<std::string, QByteArray> attributes = Attributes_Of(path);
    const std::string kept = shared_file::Owner_Group_Mode(path);
    ASSERT_EQ(kept, shared_file::Shared_Owner_Group_Mode()) << "the list changed the mode";
    const ino_t inode = Inode_Of(path);

    const Child_End end = Run_In_Child(Save_Work(c.save, path), k.saver, {});
    EXPECT_EQ(end.code, 0) << end.out.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text);
    EXPECT_EQ(Shown(Attributes_Of(path)), Shown(attributes));
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), kept);
    EXPECT_EQ(Inode_Of(path) == inode, k.in_place) << "written into the file itself";
    EXPECT_EQ(Everything_In(dir.path()), c.name);
    if (!k.group) continue;

    // The named user's save, cut off in the midst of its write: the owner's
    // next open puts the earlier text back from the record the named user
    // made.
    const Child_End cut = Run_In_Child(Save_Work(c.save_newer, path), As::Named, Kill_Point{-1, SYS_ftruncate, 2});
    ASSERT_TRUE(cut.killed);
    ASSERT_FALSE(Bytes_On_Disk(path) == c.new_text || Bytes_On_Disk(path) == c.newer_text);
    const Child_End opened = Run_In_Child(Load_Work(c.load, path), As::Owner, {});
    EXPECT_EQ(opened.messages.join('\n').toStdString(), Put_Back_Message(c.name)) << opened.out.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text);
    const Child_End named = Run_In_Child(Save_Work(c.save_newer, path), As::Named, {});
    EXPECT_EQ(named.code, 0) << "the named user's save: " << named.out.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(path) == c.newer_text);
    EXPECT_EQ(Shown(Attributes_Of(path)), Shown(attributes));
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), kept);
    EXPECT_EQ(Inode_Of(path) == inode, k.in_place);
    EXPECT_EQ(Everything_In(dir.path()), c.name);
  }
}

namespace {
// The identity of the file at path and what it holds, or nothing where it
// cannot be read.
std::optional<std::pair<File_Identity, QByteArray>> Identity_And_Text(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  QByteArray now;
  std::optional<std::pair<File_Identity, QByteArray>> found;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && Read_Up_To(fd, 1 << 24, &now) == 0) found.emplace(Identity_Of(fd, st), now);
  if (fd >= 0) ::close(fd);
  return found;
}

// Writes a record of a save of the file at path, made as a save makes one
// (the file's name and identity, what it holds now as the old text, text as
// the new), into the file record: made anew (mode 0644), or, with into_old,
// the one there, cut first; and marks the file with it where the planter
// may write the file. What a user who knows the layout can plant beside
// the file. False, with why, where that user may not read the file
// or write the record.
bool Plant_Record(const QString& path, const QByteArray& text, const QString& record, QString* why,
                  bool into_old = false) {
  const auto file = Identity_And_Text(path);
  if (!file) {
    *why = "the planter cannot read the file";
    return false;
  }
  const QByteArray bytes = Record_Bytes({QFile::encodeName(QFileInfo(path).fileName()), file->first, file->second, text});
  const int out = ::open(QFile::encodeName(record).constData(),
                         O_WRONLY | O_CLOEXEC | (into_old ? O_TRUNC : O_CREAT | O_EXCL), 0644);
  const bool written = out >= 0 && ::write(out, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
  if (out >= 0) ::close(out);
  if (!written) *why = QString("the record cannot be written: ") + std::strerror(errno);
  // Marks the file with it, as the save does, where the planter may.
  const QByteArray mark = Mark_Bytes({Record_Head_Sum(bytes), ::geteuid()});
  ::setxattr(QFile::encodeName(path).constData(), Save_Mark_Attribute, mark.constData(), size_t(mark.size()), 0);
  return written;
}

// The group of the file at path, or -1.
long Group_Of(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? long(st.st_gid) : -1L;
}

// Writes bytes over the start of the file at path, which keeps its
// identity, and cuts it to their length: what a save writing into the file
// leaves when it is cut off, for a file that no loader of the program's
// would take in.
void Write_Into(const QString& path, const QByteArray& bytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), bytes.size());
  EXPECT_EQ(::ftruncate(fd, bytes.size()), 0);
  ::close(fd);
}

// A load of any text, as the program's loaders begin theirs.
const Loader Raw_Load = [](const QString& path, QString* why) -> std::optional<QByteArray> {
  QByteArray text;
  QString note;
  const bool read = Read_Bounded_File(path, Largest_File_Text, &text, why, &note);
  Tell(note);
  if (!read) return std::nullopt;
  return text;
};
}  // namespace

// A record planted beside the file by a user who may not write the file,
// with a good sum, naming the file, its identity and its present text, is
// never applied, whatever group the record has: the owner's and root's next
// opens take in the file as it is, with nothing to say, and the file stays
// byte for byte as it was.
TEST(WholeFileSave, ARecordPlantedByAUserWhoMayNotWriteTheFileIsNeverApplied) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  const Save_Case c = File_Savers()[0];
  const struct {
    const char* what;
    As planter;
    mode_t folder_mode;
    mode_t file_mode;
    QByteArray access_list;  // the file's, where it has one
    long record_group;       // what the planter gives the record, -1: as made
  } cases[] = {
      {"a stranger in a setgid folder", As::Stranger, 02777, 0664, {}, -1},
      {"a member of the file's group who may not write it", As::Member, 0775, 0644, {}, long(shared_file::kGroup)},
      {"a user who changed the record's group to one of their own (the list names them, reading only)", As::Member,
       0775, 0664,
       Access_List({{kAcl_User_Obj, 6, kAcl_No_Id},
                    {kAcl_User, 4, shared_file::kMember},
                    {kAcl_Group_Obj, 6, kAcl_No_Id},
                    {kAcl_Mask, 6, kAcl_No_Id},
                    {kAcl_Other, 4, kAcl_No_Id}}),
       long(shared_file::kGroup)},
      {"a named user masked out by the access list", As::Named, 01777, 0644,
       Access_List({{kAcl_User_Obj, 6, kAcl_No_Id},
                    {kAcl_User, 6, shared_file::kNamed},
                    {kAcl_Group_Obj, 4, kAcl_No_Id},
                    {kAcl_Mask, 4, kAcl_No_Id},
                    {kAcl_Other, 4, kAcl_No_Id}}),
       -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name), record = dir.filePath(QString(".") + c.name + ".0badf00d.tmp");
    Write(path, c.old_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), k.folder_mode), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), k.file_mode), 0);
    std::string why;
    if (!k.access_list.isEmpty()) {
      ASSERT_TRUE(Set_Attribute(path, "system.posix_acl_access", k.access_list, &why)) << why;
    }
    const long group = k.record_group;
    const Child_End planted = Run_In_Child(
        [&](QString* out) {
          if (::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC) >= 0) {
            *out = "the planter may write the file";
            return false;
          }
          if (!Plant_Record(path, c.new_text, record, out)) return false;
          if (group >= 0 && ::chown(QFile::encodeName(record).constData(), uid_t(-1), gid_t(group)) != 0) {
            *out = "the planter cannot give the record that group";
            return false;
          }
          return true;
        },
        k.planter, {});
    ASSERT_EQ(planted.code, 0) << planted.out.toStdString();
    if (k.folder_mode & S_ISGID) {
      ASSERT_EQ(Group_Of(record), long(shared_file::kGroup)) << "the folder gave the record its group";
    }
    for (const As reader : {As::Owner, As::Root}) {
      const Child_End opened = Run_In_Child(Load_Work(c.load, path), reader, {});
      EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
      EXPECT_TRUE(opened.out.toLatin1() == c.old_text) << "the record was applied";
      EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
      EXPECT_TRUE(Bytes_On_Disk(path) == c.old_text);
    }
    EXPECT_TRUE(QFileInfo::exists(record));
  }
}

namespace {
// The bytes this process has read so far, by every read of the system's.
qint64 Bytes_Read() {
  QFile io("/proc/self/io");
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// The processor time this process has taken, user and system, in ms.
qint64 Cpu_Ms() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return (qint64(use.ru_utime.tv_sec) + use.ru_stime.tv_sec) * 1000 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000;
}

// Work that reports how many bytes it read and how much of the processor
// it took (ms), then what it gave.
Work Counting_Bytes(const Work& work) {
  return [work](QString* out) {
    // A process that became another user may read its own counts only once
    // it says so.
    ::prctl(PR_SET_DUMPABLE, 1);
    const qint64 before = Bytes_Read(), cpu_before = Cpu_Ms();
    const bool done = work(out);
    const qint64 cpu = Cpu_Ms() - cpu_before;
    *out = QString::number(Bytes_Read() - before) + " " + QString::number(cpu) + " " + *out;
    return done;
  };
}

// A plain pass over the files of a folder, counted as Counting_Bytes counts:
// each listed, opened, its first head_size bytes read, and closed. What the
// program's own passes over records cost is judged against it.
Work Plain_Pass(const QString& folder, qsizetype head_size) {
  return Counting_Bytes([folder, head_size](QString*) {
    const QDir d(folder);
    QByteArray head(head_size, Qt::Uninitialized);
    for (const QString& e : d.entryList(QDir::Files | QDir::Hidden)) {
      const int fd = ::open(QFile::encodeName(d.filePath(e)).constData(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat st {};
      ::fstat(fd, &st);
      [[maybe_unused]] const ssize_t n = ::pread(fd, head.data(), size_t(head_size), 0);
      ::close(fd);
    }
    return true;
  });
}
}  // namespace

// Records its owner made that no save of the file could have left: a head
// that claims a terabyte of new or of old text (on a sparse file of that
// size), one cut short, one with every length at its largest. A member's
// open takes in the file as it is and a member's save writes its text; both
// end normally, soon and in bounded memory, with nothing to say, and the
// save clears the record.
TEST(WholeFileSave, ARecordOfAnySizeOrShapeEndsAnOpenAndASaveNormally) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  const Save_Case c = File_Savers()[0];
  constexpr quint64 kTerabyte = quint64(1) << 40, kMost = ~quint64(0);
  const QByteArray name = c.name;
  // Where a record's head holds the three lengths: found in a real one.
  const QByteArray blank_probe = Record_Bytes({name, {}, c.old_text, "x"});
  auto lengths = [](quint64 a, quint64 b, quint64 d) {
    QByteArray out(24, '\0');
    qToLittleEndian(a, out.data());
    qToLittleEndian(b, out.data() + 8);
    qToLittleEndian(d, out.data() + 16);
    return out;
  };
  const qsizetype at = blank_probe.indexOf(lengths(name.size(), c.old_text.size(), 1));
  ASSERT_GT(at, 0);
  const struct {
    const char* what;
    quint64 old_size, new_size;  // what the head claims
    qint64 file_size;            // the record's size on the disk: -1, as its bytes are; else cut or grown to it
  } cases[] = {
      {"a terabyte of new text", quint64(c.old_text.size()), kTerabyte,
       qint64(at + 24 + name.size() + c.old_text.size() + kTerabyte + 32)},
      {"a terabyte of old text", kTerabyte, quint64(c.old_text.size()),
       qint64(at + 24 + name.size() + c.old_text.size() + kTerabyte + 32)},
      {"cut short", quint64(c.old_text.size()), 1, blank_probe.size() / 2},
      {"every length at its largest", kMost, kMost, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name), record = dir.filePath(QString(".") + c.name + ".00c0ffee.tmp");
    Write(path, c.old_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    // Made for this very file: its head names the file's identity.
    const auto file = Identity_And_Text(path);
    ASSERT_TRUE(file);
    QByteArray bytes = Record_Bytes({name, file->first, c.old_text, "x"});
    const quint64 name_size = k.old_size == kMost ? kMost : quint64(name.size());
    bytes.replace(at, 24, lengths(name_size, k.old_size, k.new_size));
    Write(record, bytes);
    if (k.file_size >= 0) {
      ASSERT_EQ(::truncate(QFile::encodeName(record).constData(), k.file_size), 0);
    }
    ASSERT_EQ(::chown(QFile::encodeName(record).constData(), shared_file::kOwner, shared_file::kGroup), 0);

    // Soon: what a record claims is never read, only the files themselves
    // and the user database, a few times over.
    const qint64 most_read = 8 * std::max(c.old_text.size(), c.new_text.size()) + (1 << 20);
    long rss_kb = 0;
    const Child_End opened =
        Wait_Child(Start_Child(Counting_Bytes(Load_Work(c.load, path)), As::Member), &rss_kb);
    EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
    EXPECT_TRUE(opened.out.section(' ', 2).toLatin1() == c.old_text);
    EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
    EXPECT_LT(rss_kb, 512 * 1024) << "the open held " << rss_kb << " KiB";
    EXPECT_LT(opened.out.section(' ', 0, 0).toLongLong(), most_read) << "bytes the open read";
    const Child_End saved = Wait_Child(Start_Child(Counting_Bytes(Save_Work(c.save, path)), As::Member), &rss_kb);
    EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
    EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join('\n').toStdString();
    EXPECT_LT(rss_kb, 512 * 1024) << "the save held " << rss_kb << " KiB";
    EXPECT_LT(saved.out.section(' ', 0, 0).toLongLong(), most_read) << "bytes the save read";
    EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text);
    EXPECT_EQ(Everything_In(dir.path()), c.name);
  }
}

namespace {
// Watches the folder as the stranger does who opens every file that
// appears in it, as soon as it appears, and reads all the file ever holds,
// until a file named "stop" appears. Reports the bytes read and how many
// hidden files (a save's temporaries) it saw appear. It says it is watching
// by making a file named "ready".
Work Watch_And_Read(const QString& folder) {
  return [folder](QString* out) {
    // Never outlives the test, however it ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const QByteArray dir = QFile::encodeName(folder);
    const int in = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (in < 0 || ::inotify_add_watch(in, dir.constData(), IN_CREATE | IN_MOVED_TO) < 0) {
      *out = "no inotify here";
      return false;
    }
    ::close(::open((dir + "/ready").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    std::vector<QByteArray> pending;  // seen, not yet opened
    std::vector<std::pair<int, qint64>> open;  // each descriptor, the most it read
    qint64 seen = 0;
    bool stop = false;
    for (int last_pass = 0; last_pass < 2;) {
      pollfd p{in, POLLIN, 0};
      ::poll(&p, 1, 1);
      alignas(inotify_event) char buf[16384];
      for (ssize_t n; (n = ::read(in, buf, sizeof buf)) > 0;) {
        for (ssize_t at = 0; at < n;) {
          const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
          const QByteArray name = e->len ? QByteArray(e->name) : QByteArray();
          if (name == "stop") stop = true;
          else if (name.startsWith('.')) {
            pending.push_back(name);
            ++seen;
          }
          at += qsizetype(sizeof(inotify_event)) + e->len;
        }
      }
      for (auto it = pending.begin(); it != pending.end();) {
        const int fd = ::open((dir + "/" + *it).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) open.emplace_back(fd, 0);
        it = fd >= 0 || errno == ENOENT ? pending.erase(it) : it + 1;
      }
      for (auto& [fd, most] : open) {
        char chunk[65536];
        qint64 total = 0;
        for (ssize_t n; (n = ::pread(fd, chunk, sizeof chunk, total)) > 0;) total += n;
        most = std::max(most, total);
      }
      if (stop) ++last_pass;
    }
    qint64 bytes = 0;
    for (const auto& [fd, most] : open) {
      bytes += most;
      ::close(fd);
    }
    *out = QString("%1 %2").arg(bytes).arg(seen);
    return true;
  };
}

// Saves the file at path n times, the two texts in turn; reports the
// reason of the first save that failed.
Work Save_Over_And_Over(const QString& path, const QByteArray& a, const QByteArray& b, int n) {
  return [=](QString* out) {
    for (int i = 0; i < n; ++i)
      if (!Write_Whole_File(path, i % 2 ? b : a, out)) return false;
    return true;
  };
}

// Waits until the file at path exists, or the child that is to make it
// has ended (left to Wait_Child): true, it exists.
bool Wait_For_File(const QString& path, pid_t maker) {
  while (!QFileInfo::exists(path)) {
    siginfo_t ended{};
    if (::waitid(P_PID, static_cast<id_t>(maker), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == maker)
      return QFileInfo::exists(path);
    ::usleep(2000);
  }
  return true;
}
}  // namespace

// A stranger opens every file that appears in a folder anyone may write in,
// as it appears, while the owner saves a file only the owner may read and a
// member saves into a file only their group may read, each over and over:
// not one byte of any temporary of either file is read.
TEST(WholeFileSave, NobodyWhoMayNotReadTheFileReadsATemporaryOfIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const Quick_Folder quick;
  QTemporaryDir dir(quick.Case_Template());
  const QString own = dir.filePath("own.dat"), shared = dir.filePath("shared.dat");
  Write(own, "own text\n");
  Write(shared, "shared text\n");
  ASSERT_TRUE(shared_file::Share(dir.path(), shared));
  for (const auto& [path, mode] : {std::pair{own, 0600}, std::pair{shared, 0660}}) {
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), shared_file::kOwner, shared_file::kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
  const Child watcher = Start_Child(Watch_And_Read(dir.path()), As::Stranger);
  ASSERT_GT(watcher.pid, 0);
  ASSERT_TRUE(Wait_For_File(dir.filePath("ready"), watcher.pid)) << "the watcher did not start";
  constexpr int kSaves = 100;
  const QByteArray a(20000, 'a'), b(30000, 'b');
  const Child owner = Start_Child(Save_Over_And_Over(own, a, b, kSaves), As::Owner);
  const Child member = Start_Child(Save_Over_And_Over(shared, a, b, kSaves), As::Member);
  const Child_End owner_end = Wait_Child(owner), member_end = Wait_Child(member);
  Write(dir.filePath("stop"), "");
  const Child_End watched = Wait_Child(watcher);
  EXPECT_EQ(owner_end.code, 0) << owner_end.out.toStdString();
  EXPECT_EQ(member_end.code, 0) << member_end.out.toStdString();
  ASSERT_EQ(watched.code, 0) << watched.out.toStdString();
  const QStringList report = watched.out.split(' ');
  ASSERT_EQ(report.size(), 2);
  EXPECT_EQ(report[0].toLongLong(), 0) << "bytes the stranger read";
  EXPECT_GE(report[1].toInt(), 2 * kSaves) << "temporaries the stranger saw appear";
  EXPECT_TRUE(Bytes_On_Disk(own) == b && Bytes_On_Disk(shared) == b);
  EXPECT_EQ(shared_file::Owner_Group_Mode(own), std::to_string(shared_file::kOwner) + ":" +
                                                    std::to_string(shared_file::kGroup) + ":600");
  EXPECT_EQ(shared_file::Owner_Group_Mode(shared), std::to_string(shared_file::kOwner) + ":" +
                                                       std::to_string(shared_file::kGroup) + ":660");
}

// One process saves into the file itself over and over (a member of its
// group, two texts in turn) while another opens it over and over (its
// owner), until the saves are done: no open takes in a text mixed from two
// saves. Where one of them finds the other holding the file longer than it
// waits (on a slow or busy machine), it is refused in the words for that:
// such opens are counted apart, and a save so refused is made again. The
// open after the last save takes in its text whole.
TEST(WholeFileSave, AnOpenWhileAnotherProcessSavesIntoTheFileGetsAWholeText) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = File_Savers()[0];
  const Quick_Folder quick;
  QTemporaryDir dir(quick.Case_Template());
  const QString path = dir.filePath(c.name), done = dir.filePath("done");
  const QString busy = "another save is writing to the file just now";
  ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
  const Child opener = Start_Child(
      [&](QString* out) {
        int whole = 0, refused = 0, bad = 0;
        QString first, last;
        for (bool after = false; !after;) {
          after = QFileInfo::exists(done);
          QString why;
          const std::optional<QByteArray> text = c.load(path, &why);
          if (text && (*text == c.old_text || *text == c.new_text || *text == c.newer_text)) {
            ++whole;
          } else if (!text && why.endsWith(busy)) {
            ++refused;
          } else if (!bad++) {
            first = text ? QString("mixed text") : why;
          }
          last = text ? (*text == c.newer_text ? "the last text" : "another text") : why;
        }
        *out = QString("%1 %2 %3\n%4\n%5").arg(whole).arg(refused).arg(bad).arg(last, first);
        return true;
      },
      As::Owner);
  const Child_End saver = Wait_Child(Start_Child(
      [&](QString* out) {
        int refused = 0;
        for (int i = 0; i < 300;) {
          if ((i % 2 ? c.save_newer : c.save)(path, out)) {
            ++i;
          } else if (*out != busy) {
            return false;
          } else {
            ++refused;
          }
        }
        *out = QString::number(refused);
        return true;
      },
      As::Member));
  Write(done, "");
  const Child_End opened = Wait_Child(opener);
  EXPECT_EQ(saver.code, 0) << saver.out.toStdString();
  EXPECT_TRUE(saver.messages.isEmpty()) << saver.messages.join('\n').toStdString();
  ASSERT_EQ(opened.code, 0);
  const QStringList report = opened.out.split('\n');
  ASSERT_EQ(report.size(), 3) << opened.out.toStdString();
  const QStringList counts = report[0].split(' ');
  ASSERT_EQ(counts.size(), 3) << opened.out.toStdString();
  EXPECT_GT(counts[0].toInt(), 0) << "opens that took in a whole text";
  EXPECT_EQ(counts[2].toInt(), 0) << "opens that took in no whole text, the first: " << report[2].toStdString();
  EXPECT_EQ(report[1].toStdString(), "the last text") << "the open after the saves";
  EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
  EXPECT_TRUE(Bytes_On_Disk(path) == c.newer_text);
  // Not asserted, as the machine decides them: the opens and saves that
  // found the other holding the file too long.
  RecordProperty("opens refused while a save held the file", counts[1].toStdString());
  RecordProperty("saves refused while an open held the file", saver.out.toStdString());
}

// A save into the file itself held up in the midst of its write (the new
// text over the old, not yet cut to its length): an open started then waits
// for it, and takes in the complete new text once the save goes on.
TEST(WholeFileSave, AnOpenWaitsForASaveHeldUpInTheMidstOfItsWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = File_Savers()[0];
  const Quick_Folder quick;
  QTemporaryDir dir(quick.Case_Template());
  const QString path = dir.filePath(c.name);
  ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
  const Child saver = Start_Child(Save_Work(c.save, path), As::Member, true);
  ASSERT_GT(saver.pid, 0);
  int st = 0;
  // On its way into the second ftruncate: the record's is the first.
  if (!Trace_To(saver.pid, Kill_Point{-1, SYS_ftruncate, 2}, &st)) {
    Wait_Child(saver);
    GTEST_SKIP() << "a process cannot be traced here";
  }
  ASSERT_FALSE(Bytes_On_Disk(path) == c.old_text || Bytes_On_Disk(path) == c.new_text);
  // The open is held on its way into its second try of the file's lock: it
  // found the lock held once, and waits. It goes on only once the save has
  // ended, so that it never waits longer than it would for a save held
  // up a moment, however slow the machine.
  const Child opener = Start_Child(Load_Work(c.load, path), As::Owner, true);
  ASSERT_GT(opener.pid, 0);
  ASSERT_TRUE(Trace_To(opener.pid, Kill_Point{-1, SYS_flock, 2}, &st)) << "the open did not wait for the lock";
  ::ptrace(PTRACE_DETACH, saver.pid, nullptr, nullptr);
  const Child_End saved = Wait_Child(saver);
  ::ptrace(PTRACE_DETACH, opener.pid, nullptr, nullptr);
  const Child_End opened = Wait_Child(opener);
  EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
  EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
  EXPECT_TRUE(opened.out.toLatin1() == c.new_text) << "the open took in a half-written file";
  EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
  EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text);
  EXPECT_EQ(Everything_In(dir.path()), c.name);
}

// A member's save cut off in the midst of its write; then the owner removes
// the file and makes a new one with the same text and mode, which the
// system gives the same inode number. The record is not that file's: the
// next open takes in the new file as it is, and it stays byte for byte.
TEST(WholeFileSave, ARecordIsNotAppliedToANewFileAtTheSameInodeNumber) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = File_Savers()[0];
  QTemporaryDir dir;
  const QString path = dir.filePath(c.name);
  ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
  const QByteArray mixed = Bytes_On_Disk(path);
  const ino_t inode = Inode_Of(path);
  ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
  // The number freed is most often the next one given; files that got
  // another wait aside until it comes.
  QStringList aside;
  for (int i = 0; i < 64 && Inode_Of(path) != inode; ++i) {
    if (QFileInfo::exists(path)) {
      aside << dir.filePath(QString("aside%1").arg(i));
      ASSERT_EQ(::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside.back()).constData()), 0);
    }
    Write(path, mixed);
  }
  for (const QString& a : aside) QFile::remove(a);
  if (Inode_Of(path) != inode) GTEST_SKIP() << "this file system gave the inode number to no new file";
  ASSERT_TRUE(shared_file::Share(dir.path(), path));
  const Child_End opened = Run_In_Child(Load_Work(c.load, path), As::Owner, {});
  EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
  EXPECT_TRUE(Bytes_On_Disk(path) == mixed) << "the record was applied to the new file";
  EXPECT_EQ(Temporaries(dir.path(), c.name).size(), 1);
}

// A file with two names in its folder, whose save by one name was cut off
// in the midst of its write: an open or a save by the other name puts the
// earlier text back from the record beside the first (the save then writes
// its own), and both names then hold the text.
TEST(WholeFileSave, AFileOfTwoNamesIsPutBackByEither) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = File_Savers()[0];
  for (const bool by_save : {false, true}) {
    SCOPED_TRACE(by_save ? "a save by the other name" : "an open by the other name");
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name), other = dir.filePath("other.dat");
    ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const Child_End end = Run_In_Child(by_save ? Save_Work(c.save_newer, other) : Load_Work(c.load, other),
                                       As::Owner, {});
    EXPECT_EQ(end.code, 0) << end.out.toStdString();
    EXPECT_EQ(end.messages.join('\n').toStdString(), Put_Back_Message("other.dat"));
    const QByteArray want = by_save ? c.newer_text : c.old_text;
    if (!by_save) {
      EXPECT_TRUE(end.out.toLatin1() == want);
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == want && Bytes_On_Disk(other) == want);
    EXPECT_EQ(Inode_Of(path), Inode_Of(other)) << "the two names are one file still";
    EXPECT_EQ(Everything_In(dir.path()), std::string(c.name) + " other.dat");
  }
}

// A save to a name in a loop of links is refused with the program's words
// for it, in both languages, and both links stay as they were.
TEST(WholeFileSave, ALoopOfLinksIsRefusedAndKept) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.dat"), b = dir.filePath("b.dat");
  ASSERT_EQ(::symlink("b.dat", QFile::encodeName(a).constData()), 0);
  ASSERT_EQ(::symlink("a.dat", QFile::encodeName(b).constData()), 0);
  for (const int lang : {0, -1}) {
    Lang_Flag = lang;
    QString why;
    EXPECT_FALSE(Write_Whole_File(a, "text", &why));
    EXPECT_EQ(why, File_Error_Reason(ELOOP));
    Lang_Flag = 0;
  }
  EXPECT_EQ(File_Error_Reason(ELOOP).toStdString(), "the path has too many links or a loop of links");
  EXPECT_EQ(QFileInfo(a).symLinkTarget(), b);
  EXPECT_EQ(QFileInfo(b).symLinkTarget(), a);
  EXPECT_EQ(Everything_In(dir.path()), "a.dat b.dat");
}

// A user who may write the file but not make files in its folder (the
// owner of a file in a folder nobody may write in; a user the file's access
// list lets write) is told that the folder does not allow a save beside the
// file, in both languages; the file and the folder stay as they were.
TEST(WholeFileSave, ASaveTheFolderDoesNotAllowSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  const struct {
    const char* what;
    As saver;
    mode_t folder_mode;
  } cases[] = {
      {"the owner, in a folder nobody may write in", As::Owner, 0555},
      {"a user the file's access list names", As::Named, 0755},
  };
  for (const auto& k : cases) {
    for (const int lang : {0, -1}) {
      SCOPED_TRACE(std::string(k.what) + " lang " + std::to_string(lang));
      QTemporaryDir dir;
      const QString path = dir.filePath("shared.dat");
      Write(path, "old");
      ASSERT_TRUE(shared_file::Share(dir.path(), path));
      std::string why;
      ASSERT_TRUE(Set_Attribute(path, "system.posix_acl_access", Access_List_Naming(6, 6, 6, 4), &why)) << why;
      ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), k.folder_mode), 0);
      Lang_Flag = lang;
      const Child_End end = Run_In_Child(
          [&](QString* out) { return Write_Whole_File(path, "new", out); }, k.saver, {});
      Lang_Flag = 0;
      EXPECT_EQ(end.code, 1);
      if (lang == 0) {
        EXPECT_EQ(end.out.toStdString(), "the folder does not allow a save beside the file (permission denied)");
      } else {
        EXPECT_TRUE(Has_Han(end.out) && end.out.contains(QString::fromUtf8("文件夹"))) << end.out.toStdString();
      }
      EXPECT_EQ(Bytes_On_Disk(path), "old");
      EXPECT_EQ(Everything_In(dir.path()), "shared.dat");
      ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    }
  }
}

// Names too long to take a temporary's pattern whole, alike in all but
// their last bytes: a save of each killed before its temporary was synced
// leaves one beside each; the next save of the one clears its own and
// leaves the other's, and the next save of the other clears that one.
TEST(WholeFileSave, TemporariesOfALongNameAreItsOwnAndCleared) {
  QTemporaryDir dir;
  const QString stem(245, 'n');
  const QString one = dir.filePath(stem + "1.dat"), two = dir.filePath(stem + "2.dat");
  auto names = [&]() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
  for (const QString& path : {one, two}) {
    Write(path, "old");
    const Child_End killed =
        Run_In_Child([&](QString* out) { return Write_Whole_File(path, "new", out); }, As::Root,
                     Kill_Point{-1, SYS_fsync, 1});
    if (!killed.ran) GTEST_SKIP() << "a process cannot be traced here";
    ASSERT_TRUE(killed.killed);
  }
  const QStringList left = names();
  ASSERT_EQ(left.size(), 4) << left.join(' ').toStdString();
  QString why;
  ASSERT_TRUE(Write_Whole_File(one, "new", &why)) << why.toStdString();
  EXPECT_EQ(names().size(), 3) << names().join(' ').toStdString();
  ASSERT_TRUE(Write_Whole_File(two, "new", &why)) << why.toStdString();
  EXPECT_EQ(names(), QStringList({stem + "1.dat", stem + "2.dat"}));
  EXPECT_EQ(Bytes_On_Disk(one), "new");
  EXPECT_EQ(Bytes_On_Disk(two), "new");
}

namespace {
// Whether anyone but its owner may write the file at path: a group or
// other write bit, or an entry of its access list that lets write.
bool Others_May_Write(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  struct stat st {};
  if (::stat(p.constData(), &st) != 0 || (st.st_mode & 022)) return true;
  char list[4096];
  const ssize_t n = ::getxattr(p.constData(), "system.posix_acl_access", list, sizeof list);
  for (ssize_t at = 4; at + 8 <= n; at += 8)
    if (qFromLittleEndian<uint16_t>(list + at) != kAcl_User_Obj && (qFromLittleEndian<uint16_t>(list + at + 2) & 2))
      return true;
  return false;
}

uid_t Owner_Of(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// Gives the folder to root and the shared group, with mode.
void Give_Folder_To_Root(const QTemporaryDir& dir, mode_t mode) {
  const QByteArray d = QFile::encodeName(dir.path());
  ASSERT_EQ(::chown(d.constData(), 0, shared_file::kGroup), 0);
  ASSERT_EQ(::chmod(d.constData(), mode), 0);
}

// Gives the folder to root, sticky, and lets the group, the named user and
// the stranger make names in it (the last two by its access list), and
// others pass through it: others may make names there, as in a folder
// anyone may write, where no save goes into a third user's file.
void Give_Folder_To_Root_For_All(const QTemporaryDir& dir) {
  ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root(dir, 01775));
  std::string why;
  ASSERT_TRUE(Set_Attribute(dir.path(), "system.posix_acl_access",
                            Access_List({{kAcl_User_Obj, 7, kAcl_No_Id},
                                         {kAcl_User, 7, shared_file::kNamed},
                                         {kAcl_User, 7, shared_file::kStranger},
                                         {kAcl_Group_Obj, 7, kAcl_No_Id},
                                         {kAcl_Mask, 7, kAcl_No_Id},
                                         {kAcl_Other, 5, kAcl_No_Id}}),
                            &why))
      << why;
}

// What a user who may not write victim tries with a record that a save of
// another file has beside it: a link to it under the name of a temporary
// of victim, and into that link a record of victim's own, with the
// program's layout and a good sum. Says in *out what went through.
Work Link_And_Rewrite(const QString& record, const QString& victim, const QByteArray& text) {
  return [=](QString* out) {
    const QString link = QFileInfo(victim).dir().filePath("." + QFileInfo(victim).fileName() + ".12345678.tmp");
    if (::link(QFile::encodeName(record).constData(), QFile::encodeName(link).constData()) != 0) {
      *out = QString("no link: ") + std::strerror(errno);
      return false;
    }
    if (!Plant_Record(victim, text, link, out, true)) return false;
    *out = "linked and written";
    return true;
  };
}
}  // namespace

// In a sticky folder others may make files in (anyone, or by its access
// list), a save into a file anyone may write (a member's of the owner's
// file; the owner's of a file of two names) is held up while its record is beside the file. The record is
// writable by its maker alone all that while, whatever the file's mode. A
// stranger, who may not write the owner's other file, links the record
// under the name of a temporary of that file and writes a record of it
// into the link; the save then ends. The owner's next open of the other
// file takes it in as it is, with nothing to say, and it stays byte for
// byte.
TEST(WholeFileSave, AStrangerCannotMakeARecordOfASaveIntoOneForAnotherFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const struct {
    const char* what;
    As saver;
    uid_t saver_uid;
    bool two_names;
  } cases[] = {
      {"a member's save of the owner's file", As::Member, shared_file::kMember, false},
      {"the owner's save of a file of two names", As::Owner, shared_file::kOwner, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    const QString a = dir.filePath("a.dat"), b = dir.filePath("b.dat");
    const QByteArray b_text = "the owner's own text\r\n", theirs = "the stranger's text\r\n";
    Write(a, QByteArray(5000, 'o'));
    Write(b, b_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), a));
    ASSERT_TRUE(shared_file::Share(dir.path(), b));
    // A file of two names gets no save in a folder anyone may write: there
    // the stranger makes names by the folder's access list.
    if (k.two_names) {
      ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root_For_All(dir));
    } else {
      ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0666), 0);
    if (k.two_names) {
      ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(dir.filePath("a2.dat")).constData()), 0);
    }
    const QByteArray new_text(3000, 'n');
    const Child saver = Start_Child([&](QString* out) { return Write_Whole_File(a, new_text, out); }, k.saver, true);
    ASSERT_GT(saver.pid, 0);
    int st = 0;
    // Held on its way into the second ftruncate, the record synced beside
    // the file (its own ftruncate is the first).
    if (!Trace_To(saver.pid, Kill_Point{-1, SYS_ftruncate, 2}, &st)) {
      Wait_Child(saver);
      GTEST_SKIP() << "a process cannot be traced here";
    }
    const QStringList records = Temporaries(dir.path(), "a.dat");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(Owner_Of(records[0]), k.saver_uid);
    EXPECT_FALSE(Others_May_Write(records[0])) << "the record is writable by others: "
                                               << shared_file::Owner_Group_Mode(records[0]);
    const Child_End stranger = Run_In_Child(Link_And_Rewrite(records[0], b, theirs), As::Stranger, {});
    ::ptrace(PTRACE_DETACH, saver.pid, nullptr, nullptr);
    const Child_End saved = Wait_Child(saver);
    EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(a) == new_text);
    const Child_End opened = Run_In_Child(
        [&](QString* out) {
          QByteArray text;
          QString note;
          const bool read = Read_Bounded_File(b, Largest_File_Text, &text, out, &note);
          Tell(note);
          if (read) *out = QString::fromLatin1(text);
          return read;
        },
        As::Owner, {});
    EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
    EXPECT_EQ(opened.out.toStdString(), b_text.toStdString()) << "the stranger: " << stranger.out.toStdString();
    EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
    EXPECT_TRUE(Bytes_On_Disk(b) == b_text);
  }
}

// A record of a save of the file, made by a user who may write the file,
// that fits the file (left a mix of its two texts), the file marked with
// it: applied while only its maker may write it, whatever other names it
// has; never while anyone else could, by its mode or its access list, and
// then the open is refused in words, as the file still carries the mark of
// a save that did not finish. Where it has another name, the owner's open
// leaves it beside the file.
TEST(WholeFileSave, ARecordAnotherUserCouldWriteIsNeverApplied) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const Save_Case c = File_Savers()[0];
  const struct {
    const char* what;
    std::function<bool(const QString& record)> change;  // as the record's maker
    bool applied;
    bool record_stays = false;
  } cases[] = {
      {"writable by its maker alone", [](const QString&) { return true; }, true},
      {"its group may write it",
       [](const QString& r) { return ::chmod(QFile::encodeName(r).constData(), 0664) == 0; }, false},
      {"others may write it",
       [](const QString& r) { return ::chmod(QFile::encodeName(r).constData(), 0646) == 0; }, false},
      {"a user its access list names may write it",
       [](const QString& r) {
         std::string why;
         return Set_Attribute(r, "system.posix_acl_access",
                              Access_List({{kAcl_User_Obj, 6, kAcl_No_Id},
                                           {kAcl_User, 6, shared_file::kNamed},
                                           {kAcl_Group_Obj, 4, kAcl_No_Id},
                                           {kAcl_Mask, 6, kAcl_No_Id},
                                           {kAcl_Other, 4, kAcl_No_Id}}),
                              &why);
       },
       false},
      {"it has a second name",
       [](const QString& r) {
         return ::link(QFile::encodeName(r).constData(),
                       QFile::encodeName(QFileInfo(r).dir().filePath("second name")).constData()) == 0;
       },
       true, true},
  };
  // The file as a save cut off in its midst leaves it: the new text's
  // start over the old one.
  const QByteArray mixed = c.new_text.left(c.new_text.size() / 2) + c.old_text.mid(c.new_text.size() / 2);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name), record = dir.filePath(QString(".") + c.name + ".0badf00d.tmp");
    Write(path, c.old_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    const Child_End planted = Run_In_Child(
        [&](QString* out) {
          if (!Plant_Record(path, c.new_text, record, out)) return false;
          if (k.change(record)) return true;
          *out = QString("the record cannot be changed: ") + std::strerror(errno);
          return false;
        },
        As::Member, {});
    ASSERT_EQ(planted.code, 0) << planted.out.toStdString();
    ASSERT_NO_FATAL_FAILURE(Write_Into(path, mixed));
    const Child_End opened = Run_In_Child(Load_Work(Raw_Load, path), As::Owner, {});
    EXPECT_EQ(opened.code, k.applied ? 0 : 1) << opened.out.toStdString();
    const QByteArray want = k.applied ? c.old_text : mixed;
    if (k.applied) {
      EXPECT_TRUE(opened.out.toLatin1() == want);
    } else {
      EXPECT_EQ(opened.out.toStdString(), Unfinished_Message(c.name, true, false));
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == want);
    EXPECT_EQ(opened.messages.join('\n').toStdString(), k.applied ? Put_Back_Message(c.name) : "");
    EXPECT_EQ(QFileInfo::exists(record), !k.applied || k.record_stays);
  }
}

// A link in the path of the file's folder is pointed at another folder
// while a save waits: before its rename (the owner's own file), or in the
// midst of its write into the file itself (a member's save of the owner's
// file). The save ends in the folder it began in; nothing is left in
// either folder, and the other folder's file stays as it was.
TEST(WholeFileSave, AFolderLinkSwappedDuringASaveLeavesNothingBehind) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const struct {
    const char* what;
    As saver;
    Kill_Point held;
  } cases[] = {
      {"a file replaced", As::Owner, {-1, SYS_fsync, 1}},
      {"a file written into", As::Member, {-1, SYS_ftruncate, 2}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir top;
    ASSERT_TRUE(QDir(top.path()).mkdir("A") && QDir(top.path()).mkdir("B"));
    const QString a = top.filePath("A/f.dat"), b = top.filePath("B/f.dat"), link = top.filePath("link");
    Write(a, QByteArray(4000, 'a'));
    Write(b, "B's own text");
    for (const char* folder : {"A", "B"}) {
      ASSERT_TRUE(shared_file::Share(top.filePath(folder), top.filePath(folder) + "/f.dat"));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
    ASSERT_EQ(::symlink("A", QFile::encodeName(link).constData()), 0);
    const QByteArray new_text(3000, 'n');
    const QString through = link + "/f.dat";
    const Child saver =
        Start_Child([&](QString* out) { return Write_Whole_File(through, new_text, out); }, k.saver, true);
    ASSERT_GT(saver.pid, 0);
    int st = 0;
    if (!Trace_To(saver.pid, k.held, &st)) {
      Wait_Child(saver);
      GTEST_SKIP() << "a process cannot be traced here";
    }
    const QString swapped = top.filePath("link.new");
    ASSERT_EQ(::symlink("B", QFile::encodeName(swapped).constData()), 0);
    ASSERT_EQ(::rename(QFile::encodeName(swapped).constData(), QFile::encodeName(link).constData()), 0);
    ::ptrace(PTRACE_DETACH, saver.pid, nullptr, nullptr);
    const Child_End saved = Wait_Child(saver);
    EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(a) == new_text);
    EXPECT_EQ(Bytes_On_Disk(b), "B's own text");
    EXPECT_EQ(shared_file::Owner_Group_Mode(a), shared_file::Shared_Owner_Group_Mode());
    EXPECT_EQ(Everything_In(top.filePath("A")), "f.dat");
    EXPECT_EQ(Everything_In(top.filePath("B")), "f.dat");
  }
}

// In a folder anyone may write in, without the sticky bit, a stranger
// leaves files named like temporaries of a shared file: one of any bytes,
// and a record of the file with the program's layout and a good sum. Saves
// by the file's owner, a member of its group and root each leave them.
TEST(WholeFileSave, AStrangersFilesNamedLikeTemporariesAreKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  QTemporaryDir dir;
  const QString path = dir.filePath("x.dat"), junk = dir.filePath(".x.dat.0123abcd.tmp"),
                record = dir.filePath(".x.dat.feedf00d.tmp");
  Write(path, "old");
  ASSERT_TRUE(shared_file::Share(dir.path(), path));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  const Child_End planted = Run_In_Child(
      [&](QString* out) {
        const int fd = ::open(QFile::encodeName(junk).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        ::close(fd);
        return Plant_Record(path, "planted", record, out);
      },
      As::Stranger, {});
  ASSERT_EQ(planted.code, 0) << planted.out.toStdString();
  const std::string all = Everything_In(dir.path());
  for (const As saver : {As::Member, As::Owner, As::Root}) {
    const Child_End saved = Run_In_Child([&](QString* out) { return Write_Whole_File(path, "new", out); }, saver, {});
    EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
    EXPECT_EQ(Bytes_On_Disk(path), "new");
    EXPECT_EQ(Everything_In(dir.path()), all);
    EXPECT_EQ(Owner_Of(junk), shared_file::kStranger);
    EXPECT_EQ(Owner_Of(record), shared_file::kStranger);
    Write(path, "old");
  }
}

// Twenty thousand records of 160 KB under the names of temporaries of the
// file, each a good record: made by a member of the file's group, who may
// write it (one name), of another file, or of this very file with an old
// text of the file's length but other bytes; or made by the owner, of this
// file, with the file's own text as their old text. The owner's open of the
// file and the member's save of it each read each record's head at most
// once (the save twice), and little more than the file a few times over,
// and take the processor for a few plain passes over the records at most
// (each opened, its head read); the save clears the records. With and without
// marks (a file system that keeps no extended attributes).
TEST(WholeFileSave, ManyRecordsCostTheirHeadsAndAFewTimesTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const struct {
    const char* what;
    bool of_this_file;
    bool by_the_reader;  // the owner's, the file's own text their old text
    bool marks;          // else on a ramfs
  } cases[] = {
      {"the member's, of another file", false, false, true},
      {"the member's, of this file", true, false, true},
      {"the owner's, of this file, its own text their old text", true, true, true},
      {"the owner's, of this file, its own text their old text, without marks", true, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const Quick_Folder quick;
    QTemporaryDir ramfs_base;
    std::optional<Unmount> unmount_ramfs;
    QString base = quick.Case_Template();
    if (!k.marks) {
      if (!Mount_Ramfs(ramfs_base.path(), "mode=1777", &unmount_ramfs)) continue;
      base = ramfs_base.filePath("case-XXXXXX");
    }
    QTemporaryDir dir(base);
    const QString path = dir.filePath("a.dat"), other = dir.filePath("other.dat");
    const QByteArray text(80 * 1024, 't');
    Write(path, text);
    Write(other, text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    const auto named_file = Identity_And_Text(k.of_this_file ? path : other);
    ASSERT_TRUE(named_file);
    // The texts are zeros, which a file's holes hold: only the head and the
    // name take room on the disk. The owner's claim the file's text as their
    // old text in their head, which is all of them that is read.
    const QByteArray zeros(text.size(), '\0'),
        bytes = Record_Bytes({"a.dat", named_file->first, k.by_the_reader ? text : zeros, zeros});
    const qsizetype head = bytes.size() - 2 * zeros.size();
    if (!k.by_the_reader) {
      ASSERT_EQ(bytes.indexOf(QByteArray(zeros.size(), '\0')), head);
    }
    constexpr int kRecords = 20000;
    for (int i = 0; i < kRecords; ++i) {
      const QByteArray name =
          QFile::encodeName(dir.filePath(QString(".a.dat.%1.tmp").arg(i, 8, 16, QChar('0'))));
      const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::pwrite(fd, bytes.constData(), size_t(head), 0), head);
      ASSERT_EQ(::ftruncate(fd, bytes.size()), 0);
      ASSERT_EQ(::fchown(fd, k.by_the_reader ? shared_file::kOwner : shared_file::kMember, shared_file::kGroup), 0);
      ::close(fd);
    }
    // The open reads each head once at most, and the file a few times over;
    // the save, each head when it settles the records and again when it
    // clears what is left; all of the records would be 3 GB.
    const qint64 most = kRecords * head + 8 * text.size() + (1 << 20), most_saving = most + kRecords * head;
    const Child_End plain = Run_In_Child(Plain_Pass(dir.path(), head), As::Owner, {});
    ASSERT_EQ(plain.code, 0);
    // Against that pass, not the clock: a slower or busier machine makes both
    // slower alike, while work for each pair of records, or a record read
    // whole, would cost hundreds of such passes.
    const qint64 most_cpu_ms = 10 * std::max<qint64>(plain.out.section(' ', 1, 1).toLongLong(), 1);
    const Child_End opened = Run_In_Child(Counting_Bytes([&](QString* out) {
                                            QByteArray got;
                                            return Read_Bounded_File(path, Largest_File_Text, &got, out) && got == text;
                                          }),
                                          As::Owner, {});
    EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
    const qint64 open_read = opened.out.section(' ', 0, 0).toLongLong();
    EXPECT_GE(open_read, text.size()) << "the open read less than the file";
    EXPECT_LT(open_read, most) << "bytes the open read";
    EXPECT_LT(opened.out.section(' ', 1, 1).toLongLong(), most_cpu_ms) << "the open's processor time (ms)";
    const Child_End saved = Run_In_Child(
        Counting_Bytes([&](QString* out) { return Write_Whole_File(path, "new", out); }), As::Member, {});
    EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
    const qint64 save_read = saved.out.section(' ', 0, 0).toLongLong();
    EXPECT_GE(save_read, text.size()) << "the save read less than the file";
    EXPECT_LT(save_read, most_saving) << "bytes the save read";
    EXPECT_LT(saved.out.section(' ', 1, 1).toLongLong(), most_cpu_ms) << "the save's processor time (ms)";
    EXPECT_EQ(Bytes_On_Disk(path), "new");
    EXPECT_EQ(Everything_In(dir.path()), "a.dat other.dat");
  }
}

// The owner saves their own file in a setgid folder of a group other than
// the file's: the new file takes the file's group and the file's place,
// and no record is made.
TEST(WholeFileSave, TheOwnersSaveInAFolderOfAnotherGroupReplacesTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  for (const Save_Case& c : File_Savers()) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    Write(path, c.old_text);
    ASSERT_TRUE(shared_file::Share_In_Folder_Of_Another_Group(dir.path(), path));
    const ino_t inode = Inode_Of(path);
    const Child_End saved = Run_In_Child(Save_Work(c.save, path), As::Owner, {});
    EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text);
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), shared_file::Shared_Owner_Group_Mode());
    EXPECT_NE(Inode_Of(path), inode) << "the save wrote into the file itself";
    EXPECT_EQ(Everything_In(dir.path()), c.name);
  }
}

namespace {
// A text file the program saves whole (its old text longer than its new,
// so that a save cut off between its write and its cut leaves the new text
// over the old one's start), saved and loaded as any text.
Save_Case Text_Case(const char* name) {
  const QByteArray new_text(6000, 'b');
  return {name, QByteArray(8000, 'a'), new_text,
          [new_text](const QString& p, QString* why) { return Write_Whole_File(p, new_text, why); }};
}

// The owner's private folder, private (0700), holding own.dat ("private
// text", 0600), beside shared, a folder of root's of the mode given: where
// a link in shared may point a save at the owner's file.
struct Private_Beside_Shared {
  QTemporaryDir top;
  QString priv, shared, own;
};
void Set_Up(Private_Beside_Shared* d, mode_t shared_mode) {
  ASSERT_EQ(::chmod(QFile::encodeName(d->top.path()).constData(), 0755), 0);
  ASSERT_TRUE(QDir(d->top.path()).mkdir("private") && QDir(d->top.path()).mkdir("shared"));
  d->priv = d->top.filePath("private");
  d->shared = d->top.filePath("shared");
  d->own = d->priv + "/own.dat";
  Write(d->own, "private text");
  for (const QString& p : {d->priv, d->own}) {
    ASSERT_EQ(::chown(QFile::encodeName(p).constData(), shared_file::kOwner, shared_file::kGroup), 0);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(d->priv).constData(), 0700), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(d->own).constData(), 0600), 0);
  ASSERT_EQ(::chown(QFile::encodeName(d->shared).constData(), 0, shared_file::kGroup), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(d->shared).constData(), shared_mode), 0);
}

// A link at at, to target, made by maker.
void Make_Link(const QString& target, const QString& at, uid_t maker) {
  const QByteArray a = QFile::encodeName(at);
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), a.constData()), 0);
  ASSERT_EQ(::lchown(a.constData(), maker, gid_t(-1)), 0);
}

}  // namespace

// In a folder of root's, a link named x.dat to a file in the owner's
// private folder, or to a name there that holds no file yet. In a sticky
// folder where others may make names (anyone: 1777; the group: 1770), the
// owner's save and open follow only a link that the owner or the folder's
// owner made, at each step of a chain: anyone else's is refused in words,
// in both languages, and nothing is written or made anywhere. Elsewhere a
// link is followed, and the file it leads to gets the text.
TEST(WholeFileSave, AnotherUsersLinkInAStickyFolderOfOthersIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const struct {
    const char* what;
    mode_t folder_mode;
    uid_t maker;         // of the link x.dat
    const char* target;  // in the owner's private folder
    std::optional<uid_t> second;  // where x.dat leads to a link y.dat beside it: that link's maker
    bool followed;
  } cases[] = {
      {"a stranger's, anyone may make names", 01777, shared_file::kStranger, "own.dat", {}, false},
      {"a stranger's to no file yet", 01777, shared_file::kStranger, "new.dat", {}, false},
      {"a member's, the group may make names", 01770, shared_file::kMember, "own.dat", {}, false},
      {"the owner's, to a stranger's", 01777, shared_file::kOwner, "own.dat", shared_file::kStranger, false},
      {"the owner's own", 01777, shared_file::kOwner, "own.dat", {}, true},
      {"the owner's, to the folder owner's", 01777, shared_file::kOwner, "new.dat", uid_t(0), true},
      {"a stranger's, in a folder without the sticky bit", 0777, shared_file::kStranger, "own.dat", {}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Private_Beside_Shared d;
    ASSERT_NO_FATAL_FAILURE(Set_Up(&d, k.folder_mode));
    const QString &priv = d.priv, &shared = d.shared, &own = d.own;
    const QString x = shared + "/x.dat", target = priv + "/" + k.target;
    if (k.second) {
      ASSERT_NO_FATAL_FAILURE(Make_Link(target, shared + "/y.dat", *k.second));
      ASSERT_NO_FATAL_FAILURE(Make_Link("y.dat", x, k.maker));
    } else {
      ASSERT_NO_FATAL_FAILURE(Make_Link(target, x, k.maker));
    }
    const std::string shared_before = Everything_In(shared);
    for (const int lang : {0, -1}) {
      Lang_Flag = lang;
      const QString words = QString::fromUtf8(lang ? "该名称是其他用户在共享文件夹中建立的链接"
                                                   : "the name is a link that another user made in a shared folder");
      const Child_End saved = Run_In_Child(
          [&](QString* out) { return Write_Whole_File(x, "new text", out); }, As::Owner, {});
      const Child_End opened = Run_In_Child(Load_Work(Raw_Load, x), As::Owner, {});
      Lang_Flag = 0;
      if (k.followed) {
        EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
        EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
        EXPECT_EQ(opened.out.toStdString(), "new text");
        EXPECT_EQ(Bytes_On_Disk(target), "new text");
        EXPECT_EQ(Everything_In(priv), std::string(k.target) == "own.dat" ? "own.dat" : "new.dat own.dat");
      } else {
        EXPECT_EQ(saved.code, 1);
        EXPECT_EQ(saved.out.toStdString(), words.toStdString());
        EXPECT_EQ(opened.code, 1);
        EXPECT_EQ(opened.out.toStdString(), words.toStdString());
        EXPECT_EQ(Bytes_On_Disk(own), "private text");
        EXPECT_EQ(Everything_In(priv), "own.dat");
      }
      EXPECT_EQ(Everything_In(shared), shared_before);
    }
  }
}

// A file put under the name ahead of time in a sticky folder that anyone
// may write (1777), of root's or of a user's: a save into it, of each kind,
// goes through only where the file is the saver's own or the folder's
// owner's, and has no other name. A stranger's file is refused in words, in
// both languages, to every other saver, root and the folder's owner among
// them, whatever its mode. So is a stranger's second name there of a file
// kept elsewhere (its other name in a folder of its owner's): of the
// saver's own file, of the folder owner's, of a file shared in a group,
// whoever saves, root too. The file stays as it was, byte for byte, with
// its owner and mode, under both names, and nothing is made beside either.
// A folder only the group may write (3770) is left to its group, whose
// members save into each other's files; so is a folder without the sticky
// bit, and a folder of the saver's own: there a file of two names gets the
// text through both.
TEST(WholeFileSave, AStrangersFileOrSecondNameInAFolderAnyoneMayWriteNeverReceivesASave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const uid_t kRoot = 0;
  const struct {
    const char* what;
    uid_t folder_owner;
    mode_t folder_mode;
    uid_t file_owner;
    mode_t file_mode;
    As saver;
    bool saved;
    // The name saved to is a second name of the file, whose other name is
    // in a folder of the file's owner.
    bool second_name = false;
  } cases[] = {
      {"a stranger's 0666 file in root's 1777, the member saves", kRoot, 01777, shared_file::kStranger, 0666,
       As::Member, false},
      {"a stranger's 0644 file in root's 1777, the member saves", kRoot, 01777, shared_file::kStranger, 0644,
       As::Member, false},
      {"a stranger's 0666 file in root's 1777, root saves", kRoot, 01777, shared_file::kStranger, 0666, As::Root,
       false},
      {"a stranger's 0644 file in root's 1777, root saves", kRoot, 01777, shared_file::kStranger, 0644, As::Root,
       false},
      {"a stranger's file in the owner's 1777, the owner saves", shared_file::kOwner, 01777, shared_file::kStranger,
       0666, As::Owner, false},
      {"a stranger's file in the owner's 1777, the member saves", shared_file::kOwner, 01777, shared_file::kStranger,
       0666, As::Member, false},
      {"a stranger's file in root's 1777, the stranger saves", kRoot, 01777, shared_file::kStranger, 0644,
       As::Stranger, true},
      {"the member's own file in root's 1777", kRoot, 01777, shared_file::kMember, 0644, As::Member, true},
      {"root's file in root's 1777, the member saves", kRoot, 01777, kRoot, 0666, As::Member, true},
      {"the owner's file in the owner's 1777, the member saves", shared_file::kOwner, 01777, shared_file::kOwner,
       0666, As::Member, true},
      {"the owner's file in the owner's group folder 3770, the member saves", shared_file::kOwner, 03770,
       shared_file::kOwner, 0664, As::Member, true},
      {"a second member's file in the owner's group folder 3770, the member saves", shared_file::kOwner, 03770,
       shared_file::kSecond_Member, 0664, As::Member, true},
      {"a stranger's file in root's 0777 folder without the sticky bit, the member saves", kRoot, 0777,
       shared_file::kStranger, 0666, As::Member, true},
      {"a second name of the member's own 0666 file in root's 1777, the member saves", kRoot, 01777,
       shared_file::kMember, 0666, As::Member, false, true},
      {"a second name of the member's own 0666 file in the owner's 1777, the member saves", shared_file::kOwner, 01777,
       shared_file::kMember, 0666, As::Member, false, true},
      {"a second name of root's 0666 file in root's 1777, root saves", kRoot, 01777, kRoot, 0666, As::Root, false,
       true},
      {"a second name of root's 0666 file in root's 1777, the member saves", kRoot, 01777, kRoot, 0666, As::Member,
       false, true},
      {"a second name of the owner's 0660 group file in the owner's 1777, the owner saves", shared_file::kOwner, 01777,
       shared_file::kOwner, 0660, As::Owner, false, true},
      {"a second name of the owner's 0660 group file in the owner's 1777, the member saves", shared_file::kOwner,
       01777, shared_file::kOwner, 0660, As::Member, false, true},
      {"a second name of the owner's 0660 group file in the owner's 1777, root saves", shared_file::kOwner, 01777,
       shared_file::kOwner, 0660, As::Root, false, true},
      {"a second name of the member's own file in the member's own 0755 folder, the member saves",
       shared_file::kMember, 0755, shared_file::kMember, 0644, As::Member, true, true},
      {"a second name of the owner's 0660 group file in the owner's group folder 3770, the member saves",
       shared_file::kOwner, 03770, shared_file::kOwner, 0660, As::Member, true, true},
      {"a second name of a stranger's 0666 file in root's 0777 folder without the sticky bit, the member saves",
       kRoot, 0777, shared_file::kStranger, 0666, As::Member, true, true},
  };
  for (const auto& k : cases) {
    for (const Save_Case& c : File_Savers()) {
      SCOPED_TRACE(std::string(k.what) + ", " + c.name);
      QTemporaryDir top;
      ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
      QTemporaryDir dir(top.filePath("shared-XXXXXX")), home(top.filePath("home-XXXXXX"));
      // The file's first name: the name saved to, or one in the owner's folder.
      const QString path = dir.filePath(c.name), first = k.second_name ? home.filePath("notes.dat") : path;
      const QByteArray d = QFile::encodeName(dir.path()), f = QFile::encodeName(first);
      Write(first, c.old_text);
      ASSERT_TRUE(shared_file::Enter_User_Database());
      ASSERT_EQ(::chown(d.constData(), k.folder_owner, shared_file::kGroup), 0);
      ASSERT_EQ(::chmod(d.constData(), k.folder_mode), 0);
      ASSERT_EQ(::chown(QFile::encodeName(home.path()).constData(), k.file_owner, shared_file::kGroup), 0);
      ASSERT_EQ(::chown(f.constData(), k.file_owner, shared_file::kGroup), 0);
      ASSERT_EQ(::chmod(f.constData(), k.file_mode), 0);
      // Root makes the second name, as the system lets a stranger who may
      // read and write the file, and anyone where it does not protect links.
      if (k.second_name) {
        ASSERT_EQ(::link(f.constData(), QFile::encodeName(path).constData()), 0);
      }
      const std::string carried = shared_file::Owner_Group_Mode(path), listed = Everything_In(dir.path()),
                        home_listed = Everything_In(home.path());
      for (const int lang : {0, -1}) {
        Lang_Flag = lang;
        const Child_End saved = Run_In_Child(Save_Work(c.save, path), k.saver, {});
        Lang_Flag = 0;
        ASSERT_TRUE(saved.ran);
        EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join('\n').toStdString();
        for (const QString& name : {path, first}) {
          EXPECT_EQ(shared_file::Owner_Group_Mode(name), carried);
        }
        EXPECT_EQ(Inode_Of(path), Inode_Of(first)) << "the names are one file still";
        EXPECT_EQ(Everything_In(dir.path()), listed);
        EXPECT_EQ(Everything_In(home.path()), home_listed);
        if (k.saved) {
          EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
          EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text && Bytes_On_Disk(first) == c.new_text);
          Write(path, c.old_text);
          continue;
        }
        const char* words =
            !k.second_name ? (lang ? "该文件属于其他用户，且所在文件夹任何人都可写入；请以其他名称保存"
                                   : "the file belongs to another user, in a folder that anyone may write; save it "
                                     "under another name")
                           : (lang ? "该文件还有另一个名称，且所在文件夹任何人都可写入；请以其他名称保存"
                                   : "the file has another name as well, in a folder that anyone may write; save it "
                                     "under another name");
        EXPECT_EQ(saved.code, 1);
        EXPECT_EQ(saved.out.toStdString(), words);
        EXPECT_TRUE(Bytes_On_Disk(path) == c.old_text && Bytes_On_Disk(first) == c.old_text)
            << "the file received the save";
      }
    }
  }
}

// In the owner's sticky folder that anyone may write, the member's save of
// the owner's file (one name: the folder owner's) goes into the file
// itself, and is held on its way to the file's lock while a stranger gives
// the file a second name there. The save, judged again on the file it is
// about to write, is refused in words; the file keeps its text under both
// names, and nothing is left beside it.
TEST(WholeFileSave, ASecondNameGivenWhileASaveWaitsForTheFileIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = File_Savers()[0];
  QTemporaryDir dir;
  const QString path = dir.filePath(c.name), second = dir.filePath("second.dat");
  ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
  const Child saver = Start_Child(Save_Work(c.save, path), As::Member, true);
  ASSERT_GT(saver.pid, 0);
  int st = 0;
  // On its way into its third flock: the first locks the temporary of the
  // rename it could not make, the second its record, the third the file.
  if (!Trace_To(saver.pid, Kill_Point{-1, SYS_flock, 3}, &st)) {
    Wait_Child(saver);
    GTEST_SKIP() << "a process cannot be traced here";
  }
  ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
  ::ptrace(PTRACE_DETACH, saver.pid, nullptr, nullptr);
  const Child_End saved = Wait_Child(saver);
  EXPECT_EQ(saved.code, 1);
  EXPECT_EQ(saved.out.toStdString(),
            "the file has another name as well, in a folder that anyone may write; save it under another name");
  EXPECT_TRUE(Bytes_On_Disk(path) == c.old_text && Bytes_On_Disk(second) == c.old_text);
  EXPECT_EQ(Everything_In(dir.path()), std::string(c.name) + " second.dat");
}

// A member's save into the shared file, in a sticky folder of root's
// (the group may make names: 1775, 1770, 3770), cut off while it
// wrote the file or once it had written all of it. The owner's next open
// settles it, and may not remove the member's record. A later save by the
// owner (of a file of two names, so into the file itself) or by a second
// member writes the old text again, or a mix of the two texts (one of the
// member's two changes undone): it goes through, and the next opens take
// in what it wrote, with nothing to say.
TEST(WholeFileSave, ARecordThatHasDoneItsWorkNeverAppliesAgain) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const Save_Case c = Text_Case("x.dat");
  const QByteArray mix = c.new_text.left(3000) + c.old_text.mid(3000);
  const Kill_Point mid_write{-1, SYS_ftruncate, 2}, written{-1, SYS_fsync, 3};
  const struct {
    const char* what;
    mode_t folder_mode;
    Kill_Point cut;
    As later;
    QByteArray later_text;
  } cases[] = {
      {"cut off mid-write, the owner saves the old text", 01775, mid_write, As::Owner, c.old_text},
      {"cut off mid-write, a second member saves the old text", 01770, mid_write, As::Second_Member, c.old_text},
      {"cut off mid-write, a second member saves a mix", 03770, mid_write, As::Second_Member, mix},
      {"killed once written, the owner saves the old text", 01775, written, As::Owner, c.old_text},
      {"killed once written, a second member saves a mix", 01770, written, As::Second_Member, mix},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
    ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root(dir, k.folder_mode));
    if (k.later == As::Owner) {
      ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("y.dat")).constData()), 0);
    }
    const Child_End cut = Run_In_Child(Save_Work(c.save, path), As::Member, k.cut);
    ASSERT_TRUE(cut.killed);
    ASSERT_EQ(Temporaries(dir.path(), c.name).size(), 1);
    const Child_End settled = Run_In_Child(Load_Work(Raw_Load, path), As::Owner, {});
    ASSERT_EQ(settled.code, 0) << settled.out.toStdString();
    ASSERT_TRUE(settled.out.toLatin1() == c.old_text || settled.out.toLatin1() == c.new_text);
    ASSERT_EQ(Temporaries(dir.path(), c.name).size(), 1) << "the owner removed the member's record";
    const Child_End later = Run_In_Child(
        [&](QString* out) { return Write_Whole_File(path, k.later_text, out); }, k.later, {});
    EXPECT_EQ(later.code, 0) << later.out.toStdString();
    EXPECT_TRUE(later.messages.isEmpty()) << later.messages.join('\n').toStdString();
    for (const As reader : {As::Owner, As::Member}) {
      const Child_End opened = Run_In_Child(Load_Work(Raw_Load, path), reader, {});
      EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
      EXPECT_TRUE(opened.out.toLatin1() == k.later_text) << "an open undid the later save";
      EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == k.later_text);
  }
}

// Five thousand records of the shared file that the owner left in a sticky
// folder of root's, which the member may not remove: a note naming them all
// is larger than what a save reads of notes beside so small a file. The member saves into the file
// six times: with marks no save leaves a note; without them (a ramfs) the
// member leaves one note at most. Once the
// records are gone, the member's next save removes its note too.
TEST(WholeFileSave, AUserLeavesOneNoteAtMostAndItGoesWithItsRecords) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  for (const bool marks : {true, false}) {
    SCOPED_TRACE(marks ? "with marks" : "without marks");
    QTemporaryDir base;
    std::optional<Unmount> unmount;
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    if (!marks && !Mount_Ramfs(base.path(), "mode=1777", &unmount)) continue;
    QTemporaryDir dir(base.filePath("case-XXXXXX"));
    const QString path = dir.filePath("a.dat");
    ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, "old text", true));
    ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root(dir, 01775));
    const auto file = Identity_And_Text(path);
    ASSERT_TRUE(file);
    QStringList flood;
    for (int i = 0; i < 5000; ++i) {
      flood << dir.filePath(QString(".a.dat.%1.tmp").arg(i, 8, 16, QChar('0')));
      Write(flood.back(), Record_Bytes({"a.dat", file->first, file->second, "a text of " + QByteArray::number(i)}));
      ASSERT_EQ(::chown(QFile::encodeName(flood.back()).constData(), shared_file::kOwner, shared_file::kGroup), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(flood.back()).constData(), 0640), 0);
    }
    auto members_notes = [&] {
      QStringList notes;
      for (const QString& t : Temporaries(dir.path(), "a.dat"))
        if (Owner_Of(t) == shared_file::kMember) notes << t;
      return notes;
    };
    for (int i = 0; i < 6; ++i) {
      const QByteArray text = "text " + QByteArray::number(i);
      const Child_End saved =
          Run_In_Child([&](QString* out) { return Write_Whole_File(path, text, out); }, As::Member, {});
      ASSERT_EQ(saved.code, 0) << saved.out.toStdString();
      EXPECT_TRUE(Bytes_On_Disk(path) == text);
      const QStringList notes = members_notes();
      EXPECT_EQ(notes.size(), marks ? 0 : 1) << notes.join(' ').toStdString();
    }
    for (const QString& r : flood) ASSERT_EQ(::unlink(QFile::encodeName(r).constData()), 0);
    const Child_End saved = Run_In_Child(Save_Work(Text_Case("a.dat").save, path), As::Member, {});
    EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
    EXPECT_EQ(Everything_In(dir.path()), "a.dat");
  }
}

// A member's save into the shared file, in a sticky folder of root's, cut
// off in the midst of its write: the file holds a mix of its two texts. A
// second writer's open puts the old text back; then that writer saves the
// very mix as its own text, and cannot remove the member's record. The
// owner's open takes in the mix. Then the second writer loses the right to
// write the file (its access list entry, the group's write bit, or its
// place in the group): the save it made went through, and the next opens,
// the owner's and the member's, still take in the mix, with nothing to say.
TEST(WholeFileSave, ASaveThatWentThroughStaysWhateverRightsChangeLater) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const Save_Case c = Text_Case("x.dat");
  const Shared_Group_Back group_back;
  const struct {
    const char* what;
    mode_t folder_mode;  // 0: one where others may make names too
    As writer;
    std::function<bool(const QString& path)> take_away;  // as root
  } cases[] = {
      {"the access list lets the named user read only", 0, As::Named,
       [](const QString& path) {
         std::string why;
         return Set_Attribute(path, "system.posix_acl_access", Access_List_Naming(6, 6, 4, 4), &why);
       }},
      {"the group may no longer write the file", 01770, As::Second_Member,
       [](const QString& path) { return ::chmod(QFile::encodeName(path).constData(), 0644) == 0; }},
      {"the second member leaves the group", 01770, As::Second_Member,
       [](const QString&) { return shared_file::Set_Shared_Group_Members("cvtest-member"); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(shared_file::Set_Shared_Group_Members(shared_file::kShared_Group_Members));
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
    if (k.folder_mode == 0) {
      ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root_For_All(dir));
    } else {
      ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root(dir, k.folder_mode));
    }
    if (k.writer == As::Named) {
      std::string why;
      ASSERT_TRUE(Set_Attribute(path, "system.posix_acl_access", Access_List_Naming(6, 6, 6, 4), &why)) << why;
    }
    const Child_End cut = Run_In_Child(Save_Work(c.save, path), As::Member, Kill_Point{-1, SYS_ftruncate, 2});
    ASSERT_TRUE(cut.killed);
    const QByteArray mix = Bytes_On_Disk(path);
    ASSERT_TRUE(mix != c.old_text && mix != c.new_text);
    const QStringList records = Temporaries(dir.path(), c.name);
    ASSERT_EQ(records.size(), 1);
    const Child_End opened = Run_In_Child(Load_Work(Raw_Load, path), k.writer, {});
    ASSERT_EQ(opened.code, 0) << opened.out.toStdString();
    ASSERT_TRUE(opened.out.toLatin1() == c.old_text);
    ASSERT_EQ(opened.messages.join('\n').toStdString(), Put_Back_Message(c.name));
    const Child_End saved =
        Run_In_Child([&](QString* out) { return Write_Whole_File(path, mix, out); }, k.writer, {});
    ASSERT_EQ(saved.code, 0) << saved.out.toStdString();
    ASSERT_TRUE(Bytes_On_Disk(path) == mix);
    ASSERT_TRUE(QFileInfo::exists(records[0])) << "the second writer removed the member's record";
    const Child_End before = Run_In_Child(Load_Work(Raw_Load, path), As::Owner, {});
    ASSERT_TRUE(before.out.toLatin1() == mix);
    ASSERT_TRUE(k.take_away(path));
    for (const As reader : {As::Owner, As::Member, As::Owner}) {
      const Child_End later = Run_In_Child(Load_Work(Raw_Load, path), reader, {});
      EXPECT_EQ(later.code, 0) << later.out.toStdString();
      EXPECT_TRUE(later.out.toLatin1() == mix) << "an open undid the second writer's save";
      EXPECT_TRUE(later.messages.isEmpty()) << later.messages.join('\n').toStdString();
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == mix);
  }
}

// On a file system that keeps no extended attributes (ramfs), no save can
// mark the file: records are judged by the file's content. A member's save
// of the shared file, of each kind, cut off in the midst of its write: the
// owner's next open puts the old text back and says so; the member's next
// save goes through and leaves nothing beside the file; the opens after it
// take in its text with nothing to say.
TEST(WholeFileSave, WhereTheFileSystemKeepsNoMarksACutOffSaveIsPutBackByItsContent) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a file system and give the file to another owner";
  QTemporaryDir base;
  std::optional<Unmount> unmount;
  if (!Mount_Ramfs(base.path(), "mode=1777", &unmount)) GTEST_SKIP() << "no ramfs here";
  for (const Save_Case& c : File_Savers()) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir(base.filePath("case-XXXXXX"));
    const QString path = dir.filePath(c.name);
    ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
    char mark[64];
    ASSERT_LT(::getxattr(QFile::encodeName(path).constData(), Save_Mark_Attribute, mark, sizeof mark), 0);
    ASSERT_EQ(errno, EOPNOTSUPP) << "this file system keeps extended attributes";
    Expect_Owners_Open_Puts_Back(c, path);
    const Child_End saved = Run_In_Child(Save_Work(c.save_newer, path), As::Member, {});
    EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
    EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join('\n').toStdString();
    EXPECT_EQ(Everything_In(dir.path()), c.name);
    for (const As reader : {As::Owner, As::Member}) {
      const Child_End later = Run_In_Child(Load_Work(c.load, path), reader, {});
      EXPECT_TRUE(later.out.toLatin1() == c.newer_text);
      EXPECT_TRUE(later.messages.isEmpty()) << later.messages.join('\n').toStdString();
    }
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), shared_file::Shared_Owner_Group_Mode());
  }
}

// On a file system that keeps no extended attributes (ramfs), root's saves
// into the owner's file of two names (mode 0600, in the owner's folder)
// make records the owner may not read: the bits cannot name the owner, and
// no access list can be set. A save of root's that went through leaves
// nothing, and the owner's open after it is silent. One cut off in the
// midst of its write leaves a mix of the two texts and its record: the
// owner's open cannot tell whether the file fits it, and so never takes the
// file in without a word: an image or alignment file is refused, a
// signalling file read as it is with a note. The owner's save over it, into
// the file itself, or by rename once the second name is gone, names that
// record in a note of its own: the owner's opens after it take in its text
// with nothing to say, while root's record stays beside the file.
TEST(WholeFileSave, WhereTheFileSystemKeepsNoMarksARecordTheReaderMayNotReadIsTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a file system and give the file to another owner";
  QTemporaryDir base;
  std::optional<Unmount> unmount;
  if (!Mount_Ramfs(base.path(), "mode=0755", &unmount)) GTEST_SKIP() << "no ramfs here";
  for (const bool by_rename : {false, true})
    for (const Save_Case& c : File_Savers()) {
      SCOPED_TRACE(std::string(c.name) + (by_rename ? ", saved over by rename" : ", saved over into itself"));
      QTemporaryDir dir(base.filePath("own-XXXXXX"));
      const QString path = dir.filePath(c.name), second = dir.filePath("zz");
      const QByteArray p = QFile::encodeName(path), d = QFile::encodeName(dir.path());
      Write(path, c.old_text);
      ASSERT_EQ(::link(p.constData(), QFile::encodeName(second).constData()), 0);
      for (const QByteArray& at : {d, p}) {
        ASSERT_EQ(::chown(at.constData(), shared_file::kOwner, shared_file::kGroup), 0);
      }
      ASSERT_EQ(::chmod(d.constData(), 0755), 0);
      ASSERT_EQ(::chmod(p.constData(), 0600), 0);
      auto owners_open = [&] { return Run_In_Child(Load_Work(c.load, path), As::Owner, {}); };
      const Child_End done = Run_In_Child(Save_Work(c.save, path), As::Root, {});
      ASSERT_EQ(done.code, 0) << done.out.toStdString();
      EXPECT_EQ(Everything_In(dir.path()), std::string(c.name) + " zz");
      const Child_End quiet = owners_open();
      EXPECT_EQ(quiet.code, 0) << quiet.out.toStdString();
      EXPECT_TRUE(quiet.messages.isEmpty()) << quiet.messages.join('\n').toStdString();
      const Child_End cut = Run_In_Child(Save_Work(c.save_newer, path), As::Root, Kill_Point{-1, SYS_ftruncate, 2});
      ASSERT_TRUE(cut.killed);
      const QByteArray left = Bytes_On_Disk(path);
      ASSERT_TRUE(left != c.new_text && left != c.newer_text);
      ASSERT_EQ(Temporaries(dir.path(), c.name).size(), 1);
      const Child_End told = owners_open();
      if (QByteArray(c.name).endsWith(".sig")) {
        EXPECT_EQ(told.code, 0) << told.out.toStdString();
        EXPECT_EQ(told.messages.join('\n').toStdString(), Unreadable_Message(c.name, true));
      } else {
        EXPECT_EQ(told.code, 1);
        EXPECT_TRUE(told.out.contains(QString::fromStdString(Unreadable_Message(c.name, false))))
            << told.out.toStdString();
        EXPECT_TRUE(told.messages.isEmpty()) << told.messages.join('\n').toStdString();
      }
      EXPECT_TRUE(Bytes_On_Disk(path) == left) << "the open changed the file";
      if (by_rename) {
        ASSERT_EQ(::unlink(QFile::encodeName(second).constData()), 0);
      }
      const Child_End saved = Run_In_Child(Save_Work(c.save, path), As::Owner, {});
      EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
      EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join('\n').toStdString();
      // Root's record, and the owner's note that names it.
      EXPECT_EQ(Temporaries(dir.path(), c.name).size(), 2);
      const Child_End later = owners_open();
      EXPECT_EQ(later.code, 0) << later.out.toStdString();
      EXPECT_TRUE(later.out.toLatin1() == c.new_text);
      EXPECT_TRUE(later.messages.isEmpty()) << later.messages.join('\n').toStdString();
      if (HasFailure()) return;
    }
}

// On a file system that keeps no extended attributes (ramfs), in a sticky
// folder of root's, a member's save into the shared file is cut off in the
// midst of its write, and then the member leaves the group: the member's
// record is no longer trusted, and a second member's open is refused in
// words. The second member then saves the very text the file holds as its
// own: that save names the record it may not trust in a note of its own,
// and the opens after it, the owner's and the second member's, take in its
// text with nothing to say.
TEST(WholeFileSave, WhereTheFileSystemKeepsNoMarksASaveOverAnUntrustedCutOffStands) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount a file system and give the file to another owner";
  QTemporaryDir base;
  std::optional<Unmount> unmount;
  if (!Mount_Ramfs(base.path(), "mode=0755", &unmount)) GTEST_SKIP() << "no ramfs here";
  const Shared_Group_Back group_back;
  const Save_Case c = Text_Case("x.dat");
  QTemporaryDir dir(base.filePath("case-XXXXXX"));
  const QString path = dir.filePath(c.name);
  ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
  ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root(dir, 01775));
  ASSERT_TRUE(shared_file::Set_Shared_Group_Members("cvtest-member2"));
  const QByteArray mix = Bytes_On_Disk(path);
  const Child_End refused = Run_In_Child(Load_Work(Raw_Load, path), As::Second_Member, {});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.out.toStdString(), Unfinished_Message(c.name, false, false));
  const Child_End saved =
      Run_In_Child([&](QString* out) { return Write_Whole_File(path, mix, out); }, As::Second_Member, {});
  ASSERT_EQ(saved.code, 0) << saved.out.toStdString();
  EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join('\n').toStdString();
  for (const As reader : {As::Owner, As::Second_Member}) {
    const Child_End later = Run_In_Child(Load_Work(Raw_Load, path), reader, {});
    EXPECT_EQ(later.code, 0) << later.out.toStdString();
    EXPECT_TRUE(later.out.toLatin1() == mix);
    EXPECT_TRUE(later.messages.isEmpty()) << later.messages.join('\n').toStdString();
  }
  EXPECT_TRUE(Bytes_On_Disk(path) == mix);
}

namespace {
#if defined(__x86_64__)
// How a disk fails the file of one inode, with an input/output error.
enum class Failing {
  Every_Write,  // every write into it
  Half_First,   // every write, once the first has gone half-way
  Sync_Once_Written,  // its first sync once it was written, and every write and sync after
  Attribute_Read,     // every read of an extended attribute of it (its mark among them); nothing else
};

// Runs work in a child process of its own, as who, on a disk that fails the
// file of the inode as failing says.
Child_End Run_On_Failing_Disk(const Work& work, As who, ino_t inode, Failing failing_as) {
  const bool half_first = failing_as == Failing::Half_First, at_sync = failing_as == Failing::Sync_Once_Written,
             attribute_read = failing_as == Failing::Attribute_Read;
  const Child c = Start_Child(work, who, true);
  if (c.pid < 0) return Wait_Child(c);
  struct Close_Report {
    FILE* f;
    ~Close_Report() { std::fclose(f); }
  } close_report{c.report};
  int st = 0;
  ::waitpid(c.pid, &st, 0);
  if (!WIFSTOPPED(st)) return {};
  ::ptrace(PTRACE_SETOPTIONS, c.pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  bool failing = false, first = true, written = false, broken = false;
  for (int pass = 0;;) {
    ::ptrace(PTRACE_SYSCALL, c.pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
    if (::waitpid(c.pid, &st, 0) != c.pid || !WIFSTOPPED(st)) break;
    const bool syscall_stop = WSTOPSIG(st) == (SIGTRAP | 0x80);
    pass = syscall_stop ? 0 : WSTOPSIG(st);
    __ptrace_syscall_info info{};
    if (!syscall_stop || ::ptrace(PTRACE_GET_SYSCALL_INFO, c.pid, reinterpret_cast<void*>(sizeof info), &info) <= 0)
      continue;
    user_regs_struct regs{};
    if (info.op == PTRACE_SYSCALL_INFO_EXIT && failing) {
      ::ptrace(PTRACE_GETREGS, c.pid, nullptr, &regs);
      regs.rax = static_cast<unsigned long long>(-EIO);
      ::ptrace(PTRACE_SETREGS, c.pid, nullptr, &regs);
      failing = false;
      continue;
    }
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
    const bool is_write = info.entry.nr == SYS_pwrite64 || info.entry.nr == SYS_write;
    const bool is_sync = info.entry.nr == SYS_fsync || info.entry.nr == SYS_fdatasync;
    if (attribute_read ? info.entry.nr != SYS_fgetxattr : !is_write && !is_sync) continue;
    struct stat target {};
    const QByteArray fd = QString("/proc/%1/fd/%2").arg(c.pid).arg(info.entry.args[0]).toLatin1();
    if (::stat(fd.constData(), &target) != 0 || target.st_ino != inode) continue;
    if (at_sync && !broken) {
      // The disk takes writes until the first sync after one.
      written = written || is_write;
      if (!is_sync || !written) continue;
      broken = true;
    } else if (is_sync && !at_sync) {
      continue;
    }
    ::ptrace(PTRACE_GETREGS, c.pid, nullptr, &regs);
    if (half_first && first) {
      regs.rdx /= 2;  // the count
    } else {
      regs.orig_rax = static_cast<unsigned long long>(-1);  // the call is not made
      failing = true;
    }
    first = false;
    ::ptrace(PTRACE_SETREGS, c.pid, nullptr, &regs);
  }
  if (!WIFEXITED(st) && !WIFSIGNALED(st)) return {};
  return Ended(c, st);
}
#endif
}  // namespace

// A member's save into the shared file on a disk that fails the file with
// an input/output error: every write from the first; every write once the
// first has gone half-way; or the sync once the whole new text is written,
// and every write and sync after it. The save says so; its putting back of
// the old text fails too, so its record stays. The owner's next open gives
// the text the file held before that save (put back where the file was
// left written in part, or holds the new text whole), and so do the opens
// after it: a save told as failed never changes the file later. Then the
// member saves the same text again on a sound disk: that save stands.
TEST(WholeFileSave, ASaveToldAsFailedNeverChangesTheFileLater) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the failing disk is made by changing a system call's registers, here on x86-64 only";
#endif
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
#if defined(__x86_64__)
  const Save_Case c = Text_Case("x.dat");
  const struct {
    const char* what;
    Failing failing;
    bool left_old;  // the file holds the old text after the failed save
  } cases[] = {
      {"every write fails", Failing::Every_Write, true},
      {"the first write goes half-way", Failing::Half_First, false},
      {"the sync fails once the new text is written, and the putting back", Failing::Sync_Once_Written, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
    const Child_End failed = Run_On_Failing_Disk(Save_Work(c.save, path), As::Member, Inode_Of(path), k.failing);
    ASSERT_TRUE(failed.ran);
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.out, File_Error_Reason(EIO));
    ASSERT_EQ(Temporaries(dir.path(), c.name).size(), 1) << "the record of the failed save";
    ASSERT_EQ(Bytes_On_Disk(path) == c.old_text, k.left_old);
    if (k.failing == Failing::Sync_Once_Written) {
      ASSERT_TRUE(Bytes_On_Disk(path) == c.new_text);
    }
    for (int i = 0; i < 2; ++i) {
      const Child_End opened = Run_In_Child(Load_Work(Raw_Load, path), As::Owner, {});
      EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
      EXPECT_TRUE(opened.out.toLatin1() == c.old_text) << "the failed save changed the file later";
      EXPECT_EQ(opened.messages.join('\n').toStdString(), i == 0 && !k.left_old ? Put_Back_Message(c.name) : "");
    }
    EXPECT_TRUE(Bytes_On_Disk(path) == c.old_text);
    const Child_End again = Run_In_Child(Save_Work(c.save, path), As::Member, {});
    EXPECT_EQ(again.code, 0) << again.out.toStdString();
    for (const As reader : {As::Owner, As::Member}) {
      const Child_End opened = Run_In_Child(Load_Work(Raw_Load, path), reader, {});
      EXPECT_TRUE(opened.out.toLatin1() == c.new_text) << "an open undid the save of the same text";
      EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
    }
    EXPECT_EQ(Everything_In(dir.path()), c.name);
  }
#endif
}

// On a disk that cannot sync a folder (an input/output error), a save of
// each kind, in both languages. By a rename, over a file or as a new one:
// the new text is under the name, and the save's note says that a crash or
// a power cut may still undo it. Into the file itself (a file of two
// names): the folder cannot keep the save's record, so the save fails in
// words before the file is touched, and both names hold the old text.
// Nothing is left beside the file, and an open afterwards takes in a whole
// text with nothing to say.
TEST(WholeFileSave, ASaveWhoseFolderCannotBeSyncedIsNeverToldAsPlainlyDone) {
  const struct {
    const char* what;
    bool existing, second_name;
  } cases[] = {
      {"a new file, by a rename", false, false},
      {"a file replaced by a rename", true, false},
      {"a file of two names, written into", true, true},
  };
  for (const auto& k : cases) {
    for (const Save_Case& c : File_Savers()) {
      for (const int lang : {0, -1}) {
        SCOPED_TRACE(std::string(k.what) + ", " + c.name + (lang ? ", Chinese" : ", English"));
        QTemporaryDir dir;
        const QString path = dir.filePath(c.name), other = dir.filePath("other.dat");
        if (k.existing) Write(path, c.old_text);
        if (k.second_name) {
          ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        }
        const std::string listed = k.existing ? Everything_In(dir.path()) : c.name;
        Lang_Flag = lang;
        const Child_End saved = Run_In_Child(
            [&](QString* out) {
              Fail_Folder_Syncs(EIO);
              return c.save(path, out);
            },
            As::Root, {});
        Lang_Flag = 0;
        ASSERT_TRUE(saved.ran);
        EXPECT_EQ(Everything_In(dir.path()), listed) << "something was left beside the file";
        const QString name = c.name;
        if (k.second_name) {
          EXPECT_EQ(saved.code, 1);
          EXPECT_EQ(saved.out.toStdString(), lang ? "磁盘读写错误" : "the disk reported an input/output error");
          EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join('\n').toStdString();
          EXPECT_TRUE(Bytes_On_Disk(path) == c.old_text && Bytes_On_Disk(other) == c.old_text);
          EXPECT_FALSE(Marked(path));
        } else {
          EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
          const QString note =
              lang ? QString::fromUtf8("“%1”已保存，但磁盘未能确认文件所在文件夹的更改（磁盘读写错误），"
                                       "因此系统崩溃或断电后此次保存可能丢失。")
                         .arg(name)
                   : QString("The save of \"%1\" went through, but the disk did not confirm the change to the file's "
                             "folder (the disk reported an input/output error), so the save may not survive a crash "
                             "or a power cut.")
                         .arg(name);
          EXPECT_EQ(saved.messages.join('\n').toStdString(), note.toStdString());
          EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text);
        }
        const Child_End opened = Run_In_Child(Load_Work(c.load, path), As::Root, {});
        EXPECT_EQ(opened.code, 0) << opened.out.toStdString();
        EXPECT_TRUE(opened.out.toLatin1() == (k.second_name ? c.old_text : c.new_text)) << "no whole text";
        EXPECT_TRUE(opened.messages.isEmpty()) << opened.messages.join('\n').toStdString();
      }
    }
  }
}

// A member's save into the shared file, in a sticky folder of root's, cut
// off in the midst of its write; then its record gets two more names, one
// of another file's temporaries and one of this file's, as a stranger can
// give it where the system lets anyone link any file (root gives them
// here, as the system always lets root, so that the test changes no
// setting of the system's). The stranger may remove neither. The owner's
// next open puts the old text back and says so; the member's next save goes
// through, and no name of the record keeps its bytes.
TEST(WholeFileSave, AStrangersNamesForARecordDoNotStopItsSettling) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  const Save_Case c = File_Savers()[0];
  QTemporaryDir dir;
  const QString path = dir.filePath(c.name);
  ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
  ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root_For_All(dir));
  const Child_End cut = Run_In_Child(Save_Work(c.save, path), As::Member, Kill_Point{-1, SYS_ftruncate, 2});
  ASSERT_TRUE(cut.killed);
  const QStringList records = Temporaries(dir.path(), c.name);
  ASSERT_EQ(records.size(), 1);
  const QStringList names = {dir.filePath(".b.dat.deadbeef.tmp"), dir.filePath(QString(".") + c.name + ".0badf00d.tmp")};
  for (const QString& n : names) {
    ASSERT_EQ(::link(QFile::encodeName(records[0]).constData(), QFile::encodeName(n).constData()), 0);
  }
  const Child_End removing = Run_In_Child(
      [&](QString*) { return ::unlink(QFile::encodeName(names[0]).constData()) == 0 ||
                             ::unlink(QFile::encodeName(names[1]).constData()) == 0; },
      As::Stranger, {});
  EXPECT_EQ(removing.code, 1) << "the stranger removed a name";
  Expect_Owners_Open_Puts_Back(c, path);
  const Child_End saved = Run_In_Child(Save_Work(c.save, path), As::Member, {});
  EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
  EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join('\n').toStdString();
  EXPECT_TRUE(Bytes_On_Disk(path) == c.new_text);
  for (const QString& n : names) {
    EXPECT_TRUE(!QFileInfo::exists(n) || Bytes_On_Disk(n).isEmpty()) << "a name keeps the record's bytes";
  }
  const Child_End again = Run_In_Child(Load_Work(c.load, path), As::Owner, {});
  EXPECT_TRUE(again.out.toLatin1() == c.new_text);
  EXPECT_TRUE(again.messages.isEmpty()) << again.messages.join('\n').toStdString();
}

namespace {
// Copies the file at from to a new file at to with its extended attributes
// (its mark among them), as cp -a or tar --xattrs copies a file.
bool Copy_With_Attributes(const QString& from, const QString& to, QString* why) {
  const QByteArray in = QFile::encodeName(from), out = QFile::encodeName(to);
  const QByteArray text = Bytes_On_Disk(from);
  const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
  bool done = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
  char names[4096];
  const ssize_t listed = ::listxattr(in.constData(), names, sizeof names);
  for (ssize_t at = 0; done && at < listed; at += ssize_t(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t n = ::getxattr(in.constData(), names + at, value, sizeof value);
    done = n >= 0 && ::fsetxattr(fd, names + at, value, size_t(n), 0) == 0;
  }
  if (fd >= 0) ::close(fd);
  if (!done) *why = QString("the copy failed: ") + std::strerror(errno);
  return done;
}
}  // namespace

// A member's save into the shared file, in a sticky folder of root's, cut
// off in the midst of its write, or once it had written the whole new text
// (its mark not yet removed). Then something keeps the text the file held
// before from being put back: reading the file's mark fails with an
// input/output error; root removes the record; the file has a second name
// in the owner's own folder, or the owner copies it there with its
// attributes; on a file system without extended attributes (a ramfs), the
// member may no longer write the file, so that the record is not trusted.
// The opens of the owner and of a second member (by the second name, or
// the copy, where there is one) never take in what the file holds as a
// good file without a word: an error reading the mark is an error reading
// the file (a member's save then fails too, and the file stays as it is;
// the owner's next open on a sound disk puts the old text back);
// otherwise an image or alignment file is refused in words, and a
// signalling file is read as it is with a note saying so. The owner's save
// by that name goes through and leaves no mark, and the opens after it
// take in its text with nothing to say.
TEST(WholeFileSave, AFileASaveLeftUnfinishedIsNeverTakenInWithoutAWord) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  enum class After { Mark_Unreadable, Record_Removed, Second_Name, Copied, Left_Group, Group_May_Not_Write };
  const Kill_Point mid_write{-1, SYS_ftruncate, 2}, written{-1, SYS_fremovexattr, 1};
  const struct {
    const char* what;
    After after;
    Kill_Point cut;
    bool marks = true;  // else on a ramfs
  } cases[] = {
      {"reading the mark fails with an input/output error", After::Mark_Unreadable, mid_write},
      {"the record removed", After::Record_Removed, mid_write},
      {"the record removed, the whole new text written", After::Record_Removed, written},
      {"a second name in the owner's folder, the whole new text written", After::Second_Name, written},
      {"a copy with its attributes in the owner's folder", After::Copied, mid_write},
      {"no marks, the member leaves the group", After::Left_Group, mid_write, false},
      {"no marks, the group may no longer write the file", After::Group_May_Not_Write, mid_write, false},
  };
  const Shared_Group_Back group_back;
  for (const auto& k : cases) {
#if !defined(__x86_64__)
    // The failing disk is made by changing a system call's registers.
    if (k.after == After::Mark_Unreadable) continue;
#endif
    for (const Save_Case& c : File_Savers()) {
      SCOPED_TRACE(std::string(k.what) + ", " + c.name);
      ASSERT_TRUE(shared_file::Set_Shared_Group_Members(shared_file::kShared_Group_Members));
      QTemporaryDir top;
      std::optional<Unmount> unmount;
      if (!k.marks && !Mount_Ramfs(top.path(), "mode=0755", &unmount)) GTEST_SKIP() << "no ramfs here";
      ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
      QTemporaryDir dir(top.filePath("shared-XXXXXX")), own(top.filePath("own-XXXXXX"));
      const QString path = dir.filePath(c.name);
      ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
      ASSERT_NO_FATAL_FAILURE(Give_Folder_To_Root(dir, 01775));
      ASSERT_EQ(::chown(QFile::encodeName(own.path()).constData(), shared_file::kOwner, shared_file::kGroup), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(own.path()).constData(), 0755), 0);
      // The name the file is opened and saved by afterwards.
      QString opened = path;
      if (k.after == After::Second_Name) {
        opened = own.filePath(c.name);
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(opened).constData()), 0);
      }
      const Child_End cut = Run_In_Child(Save_Work(c.save, path), As::Member, k.cut);
      ASSERT_TRUE(cut.killed);
      ASSERT_FALSE(Bytes_On_Disk(path) == c.old_text);
      ASSERT_EQ(Bytes_On_Disk(path) == c.new_text, k.cut.call == SYS_fremovexattr);
      ASSERT_EQ(Marked(path), k.marks);
      const QStringList records = Temporaries(dir.path(), c.name);
      ASSERT_EQ(records.size(), 1);
      switch (k.after) {
        case After::Record_Removed:
          ASSERT_EQ(::unlink(QFile::encodeName(records[0]).constData()), 0);
          break;
        case After::Copied: {
          opened = own.filePath(c.name);
          const Child_End copied =
              Run_In_Child([&](QString* out) { return Copy_With_Attributes(path, opened, out); }, As::Owner, {});
          ASSERT_EQ(copied.code, 0) << copied.out.toStdString();
          ASSERT_TRUE(Marked(opened));
          break;
        }
        case After::Left_Group:
          ASSERT_TRUE(shared_file::Set_Shared_Group_Members("cvtest-member2"));
          break;
        case After::Group_May_Not_Write:
          ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
          break;
        default:
          break;
      }
      const QByteArray left = Bytes_On_Disk(opened);
      const bool mark_unreadable = k.after == After::Mark_Unreadable;
      auto run = [&](const Work& work, As who) {
#if defined(__x86_64__)
        if (mark_unreadable) return Run_On_Failing_Disk(work, who, Inode_Of(path), Failing::Attribute_Read);
#endif
        return Run_In_Child(work, who, {});
      };
      for (const As reader : {As::Owner, As::Second_Member}) {
        const Child_End end = run(Load_Work(c.load, opened), reader);
        ASSERT_TRUE(end.ran);
        if (mark_unreadable) {
          EXPECT_EQ(end.code, 1);
          EXPECT_TRUE(end.out.contains("the file cannot be read: the disk reported an input/output error"))
              << end.out.toStdString();
          EXPECT_TRUE(end.messages.isEmpty()) << end.messages.join('\n').toStdString();
        } else if (QByteArray(c.name).endsWith(".sig")) {
          EXPECT_EQ(end.code, 0) << end.out.toStdString();
          // Its first numbers, all that a signalling file is read for, are the new text's.
          EXPECT_TRUE(end.out.toLatin1() == c.new_text);
          EXPECT_EQ(end.messages.join('\n').toStdString(), Unfinished_Message(c.name, k.marks, true));
        } else {
          EXPECT_EQ(end.code, 1);
          EXPECT_TRUE(end.out.contains(QString::fromStdString(Unfinished_Message(c.name, k.marks, false))))
              << end.out.toStdString();
          EXPECT_TRUE(end.messages.isEmpty()) << end.messages.join('\n').toStdString();
        }
        EXPECT_TRUE(Bytes_On_Disk(opened) == left) << "the open changed the file";
      }
      if (mark_unreadable) {
        const Child_End saved = run(Save_Work(c.save_newer, path), As::Member);
        EXPECT_EQ(saved.code, 1);
        EXPECT_EQ(saved.out, File_Error_Reason(EIO));
        EXPECT_TRUE(Bytes_On_Disk(path) == left) << "the save wrote the file";
        EXPECT_EQ(Temporaries(dir.path(), c.name).size(), 1);
        Expect_Owners_Open_Puts_Back(c, path);
      }
      const Child_End saved = Run_In_Child(Save_Work(c.save_newer, opened), As::Owner, {});
      EXPECT_EQ(saved.code, 0) << saved.out.toStdString();
      EXPECT_TRUE(saved.messages.isEmpty()) << saved.messages.join('\n').toStdString();
      EXPECT_FALSE(Marked(opened)) << "the save left a mark";
      for (const As reader : {As::Owner, As::Second_Member}) {
        const Child_End later = Run_In_Child(Load_Work(c.load, opened), reader, {});
        EXPECT_EQ(later.code, 0) << later.out.toStdString();
        EXPECT_TRUE(later.out.toLatin1() == c.newer_text);
        EXPECT_TRUE(later.messages.isEmpty()) << later.messages.join('\n').toStdString();
      }
      if (HasFailure()) return;
    }
  }
}

// The file carries the save's attribute, but what it holds is no mark of
// ours: empty, shorter or longer than a mark, or longer than the buffer a
// mark is read into (the system says ERANGE for it), or a mark's length
// naming no record beside the file. Each is the mark of a save that did
// not finish whose record cannot be found: an open of an image file is
// refused in those words, and leaves the file as it is; a save goes
// through and takes the attribute away, and the open after it is silent.
TEST(WholeFileSave, AnAttributeThatIsNoMarkOfOursIsAnUnfinishedSavesMark) {
  const Save_Case c = File_Savers()[0];
  for (const int size : {0, 10, 40, 63, 64, 100, 4000}) {
    SCOPED_TRACE(std::to_string(size) + " bytes");
    QTemporaryDir dir;
    const QString path = dir.filePath(c.name);
    Write(path, c.old_text);
    const QByteArray attribute(size, 'a');
    if (::setxattr(QFile::encodeName(path).constData(), Save_Mark_Attribute, attribute.constData(),
                   size_t(attribute.size()), 0) != 0)
      GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
    QString why;
    EXPECT_FALSE(c.load(path, &why));
    EXPECT_TRUE(why.endsWith(QString::fromStdString(Unfinished_Message(c.name, true, false)))) << why.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(path) == c.old_text);
    EXPECT_TRUE(Marked(path));
    Told().clear();
    EXPECT_TRUE(c.save(path, &why)) << why.toStdString();
    EXPECT_FALSE(Marked(path));
    const std::optional<QByteArray> loaded = c.load(path, &why);
    EXPECT_TRUE(loaded && *loaded == c.new_text) << why.toStdString();
    EXPECT_TRUE(Told().isEmpty()) << Told().join('\n').toStdString();
  }
}

// Something else is put in the file's place while a member's save into the
// file is held up once it has made its record, before it opens the file
// again to write it; or while the owner's open of the file, left a mix by a
// member's save cut off in the midst of its write, is held up before it
// puts the old text back: another file, by the owner's save (a rename), or
// a stranger's file (mode 0644) that neither may write moved over the name;
// or, for the open, a link, the owner's or a stranger's. The member's save
// is refused, and the open tells why the file could not be put back (it
// takes in the old text from the record), in both languages: with words
// that say the file was replaced meanwhile, not those of a network file
// gone stale nor that it may not be written; for a stranger's link, that
// another user made it. Nothing follows the link, and whatever was put
// there keeps its text.
TEST(WholeFileSave, AFileReplacedMeanwhileIsSaidToBeSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  const Save_Case c = Text_Case("x.dat");
  enum class Put { Owners_Save, Strangers_File, Owners_Link, Strangers_Link };
  // Held on its way into its second flock: a save's first locks the
  // temporary of the rename it could not make, its second its record; an
  // open's first locks the file, its second the record. Or on its way into
  // its second open of the file: a save's first opened the file found, for
  // its attributes; an open's first is its own, to read the file.
  const Kill_Point at_lock{-1, SYS_flock, 2}, at_open{-1, SYS_openat, 2, "x.dat"};
  const struct {
    const char* what;
    bool saving;
    Kill_Point at;
    Put put;
  } cases[] = {
      {"a save, the owner's save meanwhile", true, at_lock, Put::Owners_Save},
      {"an open, the owner's save meanwhile", false, at_lock, Put::Owners_Save},
      {"a save, a stranger's file moved there", true, at_open, Put::Strangers_File},
      {"an open, a stranger's file moved there", false, at_open, Put::Strangers_File},
      {"an open, the owner's link", false, at_open, Put::Owners_Link},
      {"an open, a stranger's link", false, at_open, Put::Strangers_Link},
  };
  for (const auto& k : cases)
    for (const int lang : {0, -1}) {
      SCOPED_TRACE(std::string(k.what) + (lang ? ", Chinese" : ", English"));
      QTemporaryDir dir, elsewhere;
      const QString path = dir.filePath(c.name), other = elsewhere.filePath("other");
      if (k.saving) {
        ASSERT_NO_FATAL_FAILURE(Put_Up(dir, path, c.old_text, true));
      } else {
        ASSERT_NO_FATAL_FAILURE(Cut_Off_Mid_Write(c, dir, path));
      }
      Lang_Flag = lang;
      const QString words = k.put == Put::Strangers_Link
                                ? Lang_Pick("该名称是其他用户在共享文件夹中建立的链接",
                                            "the name is a link that another user made in a shared folder")
                                : Lang_Pick("文件已在此期间被另一个文件替换",
                                            "the file was replaced by another one meanwhile");
      const Child held = Start_Child(k.saving ? Save_Work(c.save, path) : Load_Work(Raw_Load, path),
                                     k.saving ? As::Member : As::Owner, true);
      Lang_Flag = 0;
      ASSERT_GT(held.pid, 0);
      const Held h = Hold_At(held, k.at);
      if (h == Held::Untraceable) GTEST_SKIP() << "a process cannot be traced here";
      ASSERT_EQ(h, Held::At) << "the work ended before it came to the point it is held at";
      Write(other, "the other text");
      const QByteArray o = QFile::encodeName(other), p = QFile::encodeName(path);
      switch (k.put) {
        case Put::Owners_Save: {
          const Child_End replacing = Run_In_Child(
              [&](QString* out) { return Write_Whole_File(path, "the other text", out); }, As::Owner, {});
          ASSERT_EQ(replacing.code, 0) << replacing.out.toStdString();
          break;
        }
        case Put::Strangers_File:
          ASSERT_EQ(::chown(o.constData(), shared_file::kStranger, shared_file::kStranger_Own_Group), 0);
          ASSERT_EQ(::chmod(o.constData(), 0644), 0);
          ASSERT_EQ(::rename(o.constData(), p.constData()), 0);
          break;
        case Put::Owners_Link:
        case Put::Strangers_Link:
          ASSERT_EQ(::unlink(p.constData()), 0);
          ASSERT_NO_FATAL_FAILURE(
              Make_Link(other, path, k.put == Put::Owners_Link ? shared_file::kOwner : shared_file::kStranger));
          break;
      }
      ::ptrace(PTRACE_DETACH, held.pid, nullptr, nullptr);
      const Child_End end = Wait_Child(held);
      if (k.saving) {
        EXPECT_EQ(end.code, 1);
        EXPECT_EQ(end.out.toStdString(), words.toStdString());
      } else {
        EXPECT_EQ(end.code, 0) << end.out.toStdString();
        EXPECT_TRUE(end.out.toLatin1() == c.old_text);
        ASSERT_EQ(end.messages.size(), 1);
        EXPECT_TRUE(end.messages[0].endsWith((lang ? "（" : "(") + words + (lang ? "）。" : ").")))
            << end.messages[0].toStdString();
      }
      EXPECT_EQ(Bytes_On_Disk(path), "the other text");
      if (k.put == Put::Owners_Link || k.put == Put::Strangers_Link) {
        EXPECT_EQ(QFile::symLinkTarget(path), other);
      }
    }
}

// A link put under the name while a save or a load is at work, after its
// walk found none there: nothing follows it, and the refusal says that a
// link was found, in the link words where another user made it (a stranger
// in a folder anyone may write, with the sticky bit or without), and as a
// file replaced meanwhile where the user made it. Wherever the link meets
// the work: its first look at a name not there yet, the rename of a new
// file over it (root's save too, which the sticky bit does not stop), the
// open of the file it found, the open of a file of two names to write into
// it, a load's open. The link's target, a file in the saver's private
// folder, keeps its text, and nothing is left beside the link. A file put
// at the rename of a new one is not replaced either: the save is refused
// as one whose file exists already.
TEST(WholeFileSave, ALinkPutUnderTheNameDuringASaveOrALoadIsRefusedInTheLinkWords) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the link to another user";
  const Save_Case c = File_Savers()[0];
  // On its way into the rename of the new file over the name (its new name
  // is the call's fourth argument).
  constexpr Kill_Point kAt_Rename{-1, SYS_renameat2, 1, "x.dat", 3};
  const struct {
    const char* what;
    mode_t folder_mode;
    bool exists;     // the saver's own x.dat is there at the start
    bool two_names;  // with a second name beside it, y.dat (saved into itself)
    bool load;       // a load, else a save
    Kill_Point at;   // where the work is held while the link is put
    uid_t maker;     // of the link, or of the file put there
    As who = As::Owner;  // the saver
    bool put_file = false;  // a file is put under the name, not a link
  } cases[] = {
      {"a save's first look at a name not there", 01777, false, false, false,
       {-1, SYS_newfstatat, 2, "x.dat"}, shared_file::kStranger},
      {"the rename of a new file", 01777, false, false, false, kAt_Rename, shared_file::kStranger},
      {"the rename of a new file, root's save", 01777, false, false, false, kAt_Rename, shared_file::kStranger,
       As::Root},
      {"the rename of a new file, the saver's own link", 01777, false, false, false, kAt_Rename,
       shared_file::kOwner},
      {"the rename of a new file, root's save and link", 0755, false, false, false, kAt_Rename, 0, As::Root},
      {"the rename of a new file, a file put there", 0777, false, false, false, kAt_Rename, shared_file::kStranger,
       As::Owner, true},
      {"a save's open of the file it found", 0777, true, false, false, {-1, SYS_openat, 1, "x.dat"},
       shared_file::kStranger},
      {"a save's open of a file of two names to write it", 0777, true, true, false,
       {-1, SYS_openat, 2, "x.dat"}, shared_file::kStranger},
      {"a load's open", 0777, true, false, true, {-1, SYS_openat, 1, "x.dat"}, shared_file::kStranger},
      {"a save's first look, the saver's own link", 01777, false, false, false,
       {-1, SYS_newfstatat, 2, "x.dat"}, shared_file::kOwner},
  };
  for (const auto& k : cases)
    for (const int lang : {0, -1}) {
      SCOPED_TRACE(std::string(k.what) + (lang ? ", Chinese" : ", English"));
      Private_Beside_Shared d;
      ASSERT_NO_FATAL_FAILURE(Set_Up(&d, k.folder_mode));
      const QString &shared = d.shared, &own = d.own, x = shared + "/x.dat";
      if (k.exists) {
        Write(x, c.old_text);
        ASSERT_EQ(::chown(QFile::encodeName(x).constData(), shared_file::kOwner, shared_file::kGroup), 0);
        if (k.two_names) {
          ASSERT_EQ(::link(QFile::encodeName(x).constData(), QFile::encodeName(shared + "/y.dat").constData()), 0);
        }
      }
      Lang_Flag = lang;
      const uid_t saver = k.who == As::Root ? 0 : shared_file::kOwner;
      const QString words =
          k.put_file ? File_Error_Reason(EEXIST)
          : k.maker == saver
              ? Lang_Pick("文件已在此期间被另一个文件替换", "the file was replaced by another one meanwhile")
              : Lang_Pick("该名称是其他用户在共享文件夹中建立的链接",
                          "the name is a link that another user made in a shared folder");
      const Child held = Start_Child(k.load ? Load_Work(Raw_Load, x) : Save_Work(c.save, x), k.who, true);
      Lang_Flag = 0;
      ASSERT_GT(held.pid, 0);
      const Held h = Hold_At(held, k.at);
      if (h == Held::Untraceable) GTEST_SKIP() << "a process cannot be traced here";
      ASSERT_EQ(h, Held::At) << "the work ended before it came to the point it is held at";
      ::unlink(QFile::encodeName(x).constData());
      if (k.put_file) {
        Write(x, "another's text");
        ASSERT_EQ(::chown(QFile::encodeName(x).constData(), k.maker, shared_file::kGroup), 0);
      } else {
        ASSERT_NO_FATAL_FAILURE(Make_Link(own, x, k.maker));
      }
      ::ptrace(PTRACE_DETACH, held.pid, nullptr, nullptr);
      const Child_End end = Wait_Child(held);
      EXPECT_EQ(end.code, 1);
      EXPECT_EQ(end.out.toStdString(), words.toStdString());
      EXPECT_EQ(Bytes_On_Disk(own), "private text");
      EXPECT_EQ(Everything_In(shared), k.two_names ? "x.dat y.dat" : "x.dat");
      if (k.put_file) {
        EXPECT_EQ(Bytes_On_Disk(x), "another's text");
      } else {
        EXPECT_EQ(QFile::symLinkTarget(x), own) << "the link was replaced";
      }
      if (k.two_names) {
        EXPECT_TRUE(Bytes_On_Disk(shared + "/y.dat") == c.old_text);
      }
    }
}
