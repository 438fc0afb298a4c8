// Saves that only a process of their own can show: one started under a
// file-size limit, and one run by a user who may not write the file. Each
// runs save_probe, which starts the way the program starts and saves
// through the windows, and reads the messages it printed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>

#include "data/shared_state.h"
#include "files/adj_file.h"
#include "files/image_file.h"
#include "files/save_record.h"
#include "files/sig_file.h"
#include "support/full_disk.h"
#include "support/shared_file.h"

using shared_file::Inode_Of;

namespace {
// What the probe did: whether it ended by itself, its exit code, and the
// messages it gave for the save.
struct Probe_Result {
  bool normal_exit = false;
  int code = -1;
  QStringList messages;
  QString output;  // all of it, for the failure report
  QString image;   // after an open: the SHA-256 of what the program holds, as an image file's text
};

// With folder_sync_fails, every sync of a folder in the probe fails with an
// input/output error.
Probe_Result Run_Probe(const char* kind, const QString& folder, const QString& name,
                       std::function<void()> in_child, const QString& probe = CV_SAVE_PROBE,
                       bool folder_sync_fails = false) {
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.setWorkingDirectory(folder);
  if (folder_sync_fails) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CV_PROBE_FOLDER_SYNC_FAILS", "1");
    p.setProcessEnvironment(env);
  }
  // Runs in the child between fork and exec: async-signal-safe calls only.
  p.setChildProcessModifier(std::move(in_child));
  p.start(probe, {kind, folder, name});
  Probe_Result r;
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
  }
  r.normal_exit = p.exitStatus() == QProcess::NormalExit;
  r.code = p.exitCode();
  r.output = QString::fromUtf8(p.readAllStandardOutput());
  const QStringList lines = r.output.split('\n', Qt::SkipEmptyParts);
  const qsizetype start = lines.indexOf("--- save"), image = lines.indexOf("--- image");
  if (start >= 0) r.messages = lines.mid(start + 1, image > start ? image - start - 1 : -1);
  if (image >= 0) r.image = lines.value(image + 1);
  return r;
}

// One saver, reached the way a user reaches it; a good file of its kind is
// already on the disk.
struct Saver {
  const char* kind;
  const char* name;
  QByteArray old_text;
  QString failed_pre, failed_post;  // its failure message around the reason
  QString done;                     // its success message
  QByteArray other_text;            // another good file of its kind
};

template <class Table>
Table Filled(int value) {
  Table t{};
  for (auto& row : t) row.fill(static_cast<int16_t>(value));
  return t;
}

std::vector<Saver> Savers() {
  return {
      {"image", "old.dat", Image_File_Text(Filled<Image_Table>(7)), "The parameters could not be stored: ", "",
       "Complete storing  parameter.", Image_File_Text(Filled<Image_Table>(66))},
      {"sig", "old.sig", Sig_File_Text(Filled<Sig_Table>(9)), "Storing Signal parameters failed (", ").",
       "Complete storing Signal parameters.", Sig_File_Text(Filled<Sig_Table>(5))},
      {"adj", "old.adj", Adj_File_Text(Filled<Adj_Table>(11)), "The alignment parameters could not be stored: ", "",
       "Complete storing optional parameters.", Adj_File_Text(Filled<Adj_Table>(22))},
  };
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Messages as the test output shows them.
std::string Lines(const QStringList& messages) { return messages.join('\n').toStdString(); }

// The build tree may lie where an unprivileged user cannot reach (under
// root's home, say): such a user runs a copy of the probe from a folder
// anyone may enter. Its path, or empty when it could not be copied.
QString Probe_For_Others(const QTemporaryDir& dir) {
  const QString probe = dir.filePath("save_probe");
  if (!QFile::copy(CV_SAVE_PROBE, probe) || ::chmod(QFile::encodeName(dir.path()).constData(), 0755) != 0 ||
      ::chmod(QFile::encodeName(probe).constData(), 0755) != 0)
    return {};
  return probe;
}

mode_t Mode_Of(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Puts beside the file at path, as record, a record of a save of it by the
// record's layout with a good sum: the file's name and identity, what it
// holds as the old text, text as the new; owned by uid and gid, with mode.
// With marked, the file is marked with it too, as a save of uid's into the
// file marks it while it writes.
void Plant_Record(const QString& path, const QByteArray& text, const QString& record, uid_t uid, gid_t gid,
                  mode_t mode, bool marked = false) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct stat st {};
  ASSERT_EQ(::fstat(fd, &st), 0);
  const QByteArray bytes =
      Record_Bytes({QFile::encodeName(QFileInfo(path).fileName()), Identity_Of(fd, st), Bytes_On_Disk(path), text});
  Put(record, bytes);
  ::close(fd);
  if (marked) {
    const QByteArray mark = Mark_Bytes({Record_Head_Sum(bytes), uid});
    ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), Save_Mark_Attribute, mark.constData(),
                         size_t(mark.size()), 0),
              0);
  }
  const QByteArray name = QFile::encodeName(record);
  ASSERT_EQ(::chown(name.constData(), uid, gid), 0);
  ASSERT_EQ(::chmod(name.constData(), mode), 0);
}

// How the user is told that the last save of the file called name was cut
// off, and the text the file held before it has now been put back.
QString Put_Back(const char* name) {
  return QString("The last save of \"%1\" was cut off before it was complete; the text the file held before it has "
                 "now been put back from the copy that save kept beside the file.")
      .arg(name);
}

// Writes bytes over the start of the file at path, which keeps its
// identity: what a save into the file leaves when it is cut off midway.
void Write_Over_Start(const QString& path, const QByteArray& bytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), bytes.size());
  ::close(fd);
}
}  // namespace

// Under "ulimit -f" a save that needs more than the limit allows fails with
// its message, the program goes on, and the old file stays as it was with no
// temporary beside it. The probe keeps the signal's default disposition from
// its parent; only its own start-up can ignore it.
TEST(SaveInOwnProcess, AFileSizeLimitFailsTheSaveAndTheProgramGoesOn) {
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(s.name);
    Put(path, s.old_text);
    // Less than the file needs: 40 KiB ("ulimit -f 40") for the image, less
    // for the smaller files.
    const rlim_t limit = std::min<rlim_t>(40 * 1024, s.old_text.size() / 2);
    const Probe_Result r = Run_Probe(s.kind, dir.path(), s.name, [limit] {
      ::signal(SIGXFSZ, SIG_DFL);
      rlimit l{};
      ::getrlimit(RLIMIT_FSIZE, &l);
      l.rlim_cur = limit;
      ::setrlimit(RLIMIT_FSIZE, &l);
    });
    EXPECT_TRUE(r.normal_exit) << "the program was killed\n" << r.output.toStdString();
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_EQ(Lines(r.messages), Lines({s.failed_pre + "the file would grow beyond the size allowed" + s.failed_post}))
        << r.output.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(path) == s.old_text) << "the old file was changed";
    EXPECT_EQ(Everything_In(dir.path()), s.name) << "a temporary was left behind";
  }
}

// A file the user may not write is not replaced, though the folder would let
// a new file take its place: the save says why and the file keeps its text
// and mode. Root may write any file, and its save goes through as before.
TEST(SaveInOwnProcess, AWriteProtectedFileIsRefusedAndKept) {
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNogroup = 65534;
  QTemporaryDir probe_dir;
  const QString probe = root ? Probe_For_Others(probe_dir) : QString(CV_SAVE_PROBE);
  ASSERT_FALSE(probe.isEmpty());
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(s.name);
    Put(path, s.old_text);
    const QByteArray folder_name = QFile::encodeName(dir.path()), file_name = QFile::encodeName(path);
    if (root) {
      // The unprivileged user owns the folder and the file, as a user's own
      // would be.
      ASSERT_EQ(::chown(folder_name.constData(), kNobody, kNogroup), 0);
      ASSERT_EQ(::chown(file_name.constData(), kNobody, kNogroup), 0);
    }
    ASSERT_EQ(::chmod(folder_name.constData(), 0755), 0);
    ASSERT_EQ(::chmod(file_name.constData(), 0444), 0);
    const Probe_Result r = Run_Probe(s.kind, dir.path(), s.name, [root] {
      if (!root) return;
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) ::_exit(97);
    }, probe);
    EXPECT_TRUE(r.normal_exit) << r.output.toStdString();
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_EQ(Lines(r.messages), Lines({s.failed_pre + "permission denied" + s.failed_post})) << r.output.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(path) == s.old_text) << "the protected file was replaced";
    EXPECT_EQ(Mode_Of(path), 0444u);
    EXPECT_EQ(Everything_In(dir.path()), s.name) << "a temporary was left behind";

    if (!root) continue;
    const Probe_Result as_root = Run_Probe(s.kind, dir.path(), s.name, [] {});
    EXPECT_EQ(Lines(as_root.messages), Lines({s.done})) << as_root.output.toStdString();
    EXPECT_FALSE(Bytes_On_Disk(path) == s.old_text) << "root's save did not go through";
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), "65534:65534:444") << "the replaced file keeps its owner and mode";
    EXPECT_EQ(Everything_In(dir.path()), s.name);
  }
}

// A folder and a file shared in a group, both the owner's and writable by
// the group: another user of the group saves over the file, through each
// saver. The file keeps its owner, group and mode (else the owner herself
// could no longer save it) and holds what the saver writes over a file of
// its own.
TEST(SaveInOwnProcess, AGroupMemberSavingASharedFileKeepsItsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to another owner";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.kind);
    // What the saver makes of the old file when it is the saver's own (the
    // signalling saver keeps part of the file it replaces).
    QTemporaryDir fresh;
    Put(fresh.filePath(s.name), s.old_text);
    const Probe_Result made = Run_Probe(s.kind, fresh.path(), s.name, [] {});
    ASSERT_EQ(Lines(made.messages), Lines({s.done})) << made.output.toStdString();
    const QByteArray written = Bytes_On_Disk(fresh.filePath(s.name));
    ASSERT_FALSE(written == s.old_text);

    QTemporaryDir dir;
    const QString path = dir.filePath(s.name);
    Put(path, s.old_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    const Probe_Result r = Run_Probe(s.kind, dir.path(), s.name, [] {
      if (!shared_file::Become_Member()) ::_exit(97);
    }, probe);
    EXPECT_TRUE(r.normal_exit) << r.output.toStdString();
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_EQ(Lines(r.messages), Lines({s.done})) << r.output.toStdString();
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), shared_file::Shared_Owner_Group_Mode());
    EXPECT_TRUE(Bytes_On_Disk(path) == written) << "the file does not hold the new text";
    EXPECT_EQ(Everything_In(dir.path()), s.name) << "a temporary was left behind";
  }
}

// Records beside the shared file that an open does not apply, each by the
// record's layout with a good sum, naming the file, its identity and its
// present text: one that a user who may not write the file made in a setgid
// folder, which gave it the file's group; one that a member of the group
// made and others may write; one a member made, with a second name, whose
// old text the file holds whole. The
// owner's File > Open takes in the file's own values with its usual message
// alone, the file stays byte for byte, and a member's save through the
// window afterwards writes what the window holds.
TEST(SaveInOwnProcess, ARecordPlantedBesideTheFileIsNotAppliedByAnOpen) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  const Saver s = Savers()[0];
  const struct {
    const char* what;
    uid_t maker;
    gid_t group;
    mode_t mode;
    bool second_name;
  } cases[] = {
      {"a stranger's, given the file's group by the folder", shared_file::kStranger, shared_file::kGroup, 0644, false},
      {"a member's that others may write", shared_file::kMember, shared_file::kMember_Own_Group, 0666, false},
      {"a member's with a second name", shared_file::kMember, shared_file::kMember_Own_Group, 0644, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    QTemporaryDir dir;
    const QString path = dir.filePath(s.name), record = dir.filePath(QString(".") + s.name + ".0badf00d.tmp");
    Put(path, s.old_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 02777), 0);
    ASSERT_NO_FATAL_FAILURE(Plant_Record(path, s.other_text, record, k.maker, k.group, k.mode));
    if (k.second_name) {
      ASSERT_EQ(::link(QFile::encodeName(record).constData(), QFile::encodeName(dir.filePath("kept")).constData()), 0);
    }
    const Probe_Result opened = Run_Probe("open", dir.path(), s.name, [] {
      if (!shared_file::Become_Owner()) ::_exit(97);
    }, probe);
    EXPECT_EQ(opened.code, 0) << opened.output.toStdString();
    EXPECT_EQ(Lines(opened.messages), "Succeed fold the parameter from file.") << opened.output.toStdString();
    EXPECT_EQ(opened.image.toStdString(),
              QCryptographicHash::hash(s.old_text, QCryptographicHash::Sha256).toHex().toStdString())
        << "the program holds the planted text";
    EXPECT_TRUE(Bytes_On_Disk(path) == s.old_text);

    const Probe_Result saved = Run_Probe(s.kind, dir.path(), s.name, [] {
      if (!shared_file::Become_Member()) ::_exit(97);
    }, probe);
    EXPECT_EQ(Lines(saved.messages), Lines({s.done})) << saved.output.toStdString();
    EXPECT_FALSE(Bytes_On_Disk(path) == s.old_text || Bytes_On_Disk(path) == s.other_text);
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), shared_file::Shared_Owner_Group_Mode());
  }
}

// A member's save of the shared file was cut off while it wrote into the
// file: its record beside the file (the member's, writable by the member
// alone), the file marked with it. The owner's File > Open, or the member's
// next save through each window, first puts back the text the file held
// before, and the window says so before its own message; nothing is left
// beside the file.
TEST(SaveInOwnProcess, TheWindowSaysThatACutOffSaveWasPutBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  struct Case {
    Saver s;
    const char* kind;
    bool as_owner;
    QString done;
  };
  std::vector<Case> cases;
  for (const Saver& s : Savers()) cases.push_back({s, s.kind, false, s.done});
  cases.push_back({Savers()[0], "open", true, "Succeed fold the parameter from file."});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(k.s.name), record = dir.filePath(QString(".") + k.s.name + ".0cafe0ff.tmp");
    Put(path, k.s.old_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    ASSERT_NO_FATAL_FAILURE(
        Plant_Record(path, k.s.other_text, record, shared_file::kMember, shared_file::kGroup, 0640, true));
    const qsizetype half = std::min(k.s.old_text.size(), k.s.other_text.size()) / 2;
    ASSERT_NO_FATAL_FAILURE(Write_Over_Start(path, k.s.other_text.left(half)));
    ASSERT_FALSE(Bytes_On_Disk(path) == k.s.old_text);
    const Probe_Result r = Run_Probe(k.kind, dir.path(), k.s.name, [owner = k.as_owner] {
      if (!(owner ? shared_file::Become_Owner() : shared_file::Become_Member())) ::_exit(97);
    }, probe);
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_EQ(Lines(r.messages), Lines({Put_Back(k.s.name), k.done})) << r.output.toStdString();
    if (k.as_owner) {
      EXPECT_TRUE(Bytes_On_Disk(path) == k.s.old_text);
      EXPECT_EQ(r.image.toStdString(),
                QCryptographicHash::hash(k.s.old_text, QCryptographicHash::Sha256).toHex().toStdString());
    }
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), shared_file::Shared_Owner_Group_Mode());
    EXPECT_EQ(Everything_In(dir.path()), k.s.name);
  }
}

// The owner saves their own file through each window in a setgid folder of
// another group: the new file takes the file's place with its owner, group
// and mode, and nothing is left beside it.
TEST(SaveInOwnProcess, TheOwnersSaveInAFolderOfAnotherGroupReplacesTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(s.name);
    Put(path, s.old_text);
    ASSERT_TRUE(shared_file::Share_In_Folder_Of_Another_Group(dir.path(), path));
    const ino_t inode = Inode_Of(path);
    const Probe_Result r = Run_Probe(s.kind, dir.path(), s.name, [] {
      if (!shared_file::Become_Owner()) ::_exit(97);
    }, probe);
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_EQ(Lines(r.messages), Lines({s.done})) << r.output.toStdString();
    EXPECT_FALSE(Bytes_On_Disk(path) == s.old_text);
    EXPECT_EQ(shared_file::Owner_Group_Mode(path), shared_file::Shared_Owner_Group_Mode());
    EXPECT_NE(Inode_Of(path), inode) << "the save wrote into the file itself";
    EXPECT_EQ(Everything_In(dir.path()), s.name);
  }
}

// In a folder anyone may write in, without the sticky bit, a stranger's
// file named like a temporary of the shared file: a member's save through
// File > Save As leaves it as it was.
TEST(SaveInOwnProcess, AStrangersFileNamedLikeATemporaryIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  const Saver s = Savers()[0];
  QTemporaryDir dir;
  const QString path = dir.filePath(s.name), theirs = dir.filePath(QString(".") + s.name + ".0123abcd.tmp");
  Put(path, s.old_text);
  Put(theirs, "the stranger's own");
  ASSERT_TRUE(shared_file::Share(dir.path(), path));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), shared_file::kStranger, shared_file::kStranger_Own_Group),
            0);
  const Probe_Result r = Run_Probe(s.kind, dir.path(), s.name, [] {
    if (!shared_file::Become_Member()) ::_exit(97);
  }, probe);
  EXPECT_EQ(Lines(r.messages), Lines({s.done})) << r.output.toStdString();
  EXPECT_FALSE(Bytes_On_Disk(path) == s.old_text);
  EXPECT_EQ(Bytes_On_Disk(theirs), "the stranger's own");
  EXPECT_EQ(Everything_In(dir.path()), QFileInfo(theirs).fileName().toStdString() + " " + s.name);
}

// In a sticky folder of root's that anyone may make names in, a stranger's
// link under the name the owner saves to, pointing at a file in the owner's
// private folder: the owner's save through each window is refused with a
// message saying that the name is another user's link, and the private
// file keeps its text with nothing made beside it.
TEST(SaveInOwnProcess, AStrangersLinkInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the files to other users";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.kind);
    QTemporaryDir top;
    ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(top.path()).mkdir("private") && QDir(top.path()).mkdir("shared"));
    const QString priv = top.filePath("private"), shared = top.filePath("shared"), own = priv + "/" + s.name;
    Put(own, s.old_text);
    for (const QString& p : {priv, own}) {
      ASSERT_EQ(::chown(QFile::encodeName(p).constData(), shared_file::kOwner, shared_file::kGroup), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(priv).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QByteArray link = QFile::encodeName(shared + "/" + s.name);
    ASSERT_EQ(::symlink(QFile::encodeName(own).constData(), link.constData()), 0);
    ASSERT_EQ(::lchown(link.constData(), shared_file::kStranger, shared_file::kStranger_Own_Group), 0);
    const Probe_Result r = Run_Probe(s.kind, shared, s.name, [] {
      if (!shared_file::Become_Owner()) ::_exit(97);
    }, probe);
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    // The signalling save reads the file it replaces first, and says so.
    ASSERT_EQ(r.messages.size(), 1) << r.output.toStdString();
    EXPECT_TRUE(r.messages[0].contains("the name is a link that another user made in a shared folder"))
        << r.output.toStdString();
    EXPECT_TRUE(Bytes_On_Disk(own) == s.old_text) << "the owner's private file was replaced";
    EXPECT_EQ(Everything_In(priv), s.name);
    EXPECT_EQ(Everything_In(shared), s.name);
  }
}

// The shared file of each kind carries the mark of a member's save into it
// that did not finish (a mix of two texts in it), and the record that save
// kept is gone. The owner's File > Open of an image file is refused in
// words. The owner's save through each window goes through: the signalling
// save, which reads the file it replaces first, shows a note that the file
// was read as it is, and no window is shut out of the file. The save
// leaves no mark, and File > Open then takes the file in.
TEST(SaveInOwnProcess, AFileASaveLeftUnfinishedIsRefusedOrReadWithANoteAndTheNextSaveClearsIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  auto as_owner = [] {
    if (!shared_file::Become_Owner()) ::_exit(97);
  };
  for (const Saver& s : Savers()) {
    SCOPED_TRACE(s.kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(s.name), record = dir.filePath(QString(".") + s.name + ".0cafe0ff.tmp");
    Put(path, s.old_text);
    ASSERT_TRUE(shared_file::Share(dir.path(), path));
    ASSERT_NO_FATAL_FAILURE(
        Plant_Record(path, s.other_text, record, shared_file::kMember, shared_file::kGroup, 0640, true));
    ASSERT_NO_FATAL_FAILURE(Write_Over_Start(path, s.other_text.left(s.other_text.size() / 2)));
    ASSERT_TRUE(QFile::remove(record));
    const QString unfinished = QString("the last save of \"%1\" did not finish, so the file may hold part of that "
                                       "save's new text, and no copy of the text it held before can be read beside "
                                       "this name of the file")
                                   .arg(s.name);
    const std::string kind = s.kind;
    if (kind == "image") {
      const Probe_Result opened = Run_Probe("open", dir.path(), s.name, as_owner, probe);
      EXPECT_EQ(opened.code, 0) << opened.output.toStdString();
      EXPECT_EQ(Lines(opened.messages), Lines({"Cannot open the file: " + unfinished})) << opened.output.toStdString();
    }
    const Probe_Result saved = Run_Probe(s.kind, dir.path(), s.name, as_owner, probe);
    EXPECT_EQ(saved.code, 0) << saved.output.toStdString();
    QStringList told;
    if (kind == "sig") told << unfinished.left(1).toUpper() + unfinished.mid(1) + ". The file was read as it is.";
    told << s.done;
    EXPECT_EQ(Lines(saved.messages), Lines(told)) << saved.output.toStdString();
    char mark[64];
    EXPECT_LT(::getxattr(QFile::encodeName(path).constData(), Save_Mark_Attribute, mark, sizeof mark), 0)
        << "the save left the mark";
    if (kind == "image") {
      const Probe_Result again = Run_Probe("open", dir.path(), s.name, as_owner, probe);
      EXPECT_EQ(Lines(again.messages), "Succeed fold the parameter from file.") << again.output.toStdString();
    }
  }
}

// A stranger puts a file under the name ahead of time in a folder of root's
// that anyone may write, with the sticky bit (as the system's temporary
// folder): readable and writable by anyone, or by the stranger alone. A
// member's save and root's save through the window, each kind, are refused
// in words, and the stranger's file stays as it was, byte for byte, with
// its owner and mode, nothing made beside it. The stranger's own save of
// the file goes through.
TEST(SaveInOwnProcess, AStrangersFilePutInAFolderAnyoneMayWriteNeverReceivesASave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  const QString words =
      "the file belongs to another user, in a folder that anyone may write; save it under another name";
  for (const Saver& s : Savers()) {
    for (const mode_t mode : {mode_t(0666), mode_t(0644)}) {
      SCOPED_TRACE(std::string(s.kind) + ", mode " + QString::number(mode, 8).toStdString());
      QTemporaryDir top;
      ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
      ASSERT_TRUE(QDir(top.path()).mkdir("tmp"));
      const QString folder = top.filePath("tmp"), path = folder + "/" + s.name;
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
      Put(path, s.old_text);
      ASSERT_TRUE(shared_file::Enter_User_Database());
      ASSERT_EQ(::chown(QFile::encodeName(path).constData(), shared_file::kStranger, shared_file::kStranger_Own_Group),
                0);
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
      const std::string carried = shared_file::Owner_Group_Mode(path);
      const std::function<void()> as_member = [] {
        if (!shared_file::Become_Member()) ::_exit(97);
      };
      const std::function<void()> as_root = [] {};
      for (const auto& [who, become] : {std::pair{"the member", as_member}, std::pair{"root", as_root}}) {
        SCOPED_TRACE(who);
        const Probe_Result r = Run_Probe(s.kind, folder, s.name, become, probe);
        EXPECT_TRUE(r.normal_exit) << r.output.toStdString();
        EXPECT_EQ(r.code, 0) << r.output.toStdString();
        EXPECT_EQ(Lines(r.messages), Lines({s.failed_pre + words + s.failed_post})) << r.output.toStdString();
        EXPECT_TRUE(Bytes_On_Disk(path) == s.old_text) << "the stranger's file received the save";
        EXPECT_EQ(shared_file::Owner_Group_Mode(path), carried);
        EXPECT_EQ(Everything_In(folder), s.name) << "something was made beside the file";
      }
      const Probe_Result own = Run_Probe(s.kind, folder, s.name, [] {
        if (!shared_file::Become_Stranger()) ::_exit(97);
      }, probe);
      EXPECT_EQ(Lines(own.messages), Lines({s.done})) << own.output.toStdString();
      EXPECT_FALSE(Bytes_On_Disk(path) == s.old_text) << "the stranger's own save did not go through";
      EXPECT_EQ(shared_file::Owner_Group_Mode(path), carried);
    }
  }
}

// A stranger makes a second name, in a folder of root's that anyone may
// write with the sticky bit, of a file kept in a folder of its owner's: the
// member's own notes (0666), or root's. Their owner's File > Save As into
// that name is refused in words; the notes keep their bytes, owner and mode
// under both names, and nothing is made beside either.
TEST(SaveInOwnProcess, AStrangersSecondNameOfAFileInAFolderAnyoneMayWriteNeverReceivesASave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to other users";
  QTemporaryDir probe_dir;
  const QString probe = Probe_For_Others(probe_dir);
  ASSERT_FALSE(probe.isEmpty());
  const Saver s = Savers()[0];
  const QString words =
      "the file has another name as well, in a folder that anyone may write; save it under another name";
  const std::function<void()> as_member = [] {
    if (!shared_file::Become_Member()) ::_exit(97);
  };
  const std::function<void()> as_root = [] {};
  for (const auto& [who, uid, become] : {std::tuple{"the member", shared_file::kMember, as_member},
                                         std::tuple{"root", uid_t(0), as_root}}) {
    SCOPED_TRACE(who);
    QTemporaryDir top;
    ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(top.path()).mkdir("tmp") && QDir(top.path()).mkdir("home"));
    const QString folder = top.filePath("tmp"), home = top.filePath("home"), notes = home + "/notes.dat",
                  path = folder + "/" + s.name;
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    Put(notes, "my notes\n");
    ASSERT_TRUE(shared_file::Enter_User_Database());
    for (const QString& p : {home, notes}) {
      ASSERT_EQ(::chown(QFile::encodeName(p).constData(), uid, gid_t(-1)), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(notes).constData(), 0666), 0);
    ASSERT_EQ(::link(QFile::encodeName(notes).constData(), QFile::encodeName(path).constData()), 0);
    const std::string carried = shared_file::Owner_Group_Mode(notes);
    const Probe_Result r = Run_Probe(s.kind, folder, s.name, become, probe);
    EXPECT_TRUE(r.normal_exit) << r.output.toStdString();
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_EQ(Lines(r.messages), Lines({s.failed_pre + words + s.failed_post})) << r.output.toStdString();
    EXPECT_EQ(Bytes_On_Disk(notes), "my notes\n") << "the notes received the save";
    EXPECT_EQ(Inode_Of(notes), Inode_Of(path));
    EXPECT_EQ(shared_file::Owner_Group_Mode(notes), carried);
    EXPECT_EQ(Everything_In(folder), s.name) << "something was made beside the name";
    EXPECT_EQ(Everything_In(home), "notes.dat") << "something was made beside the notes";
  }
}

// On a disk that cannot sync a folder, File > Save As: into a new name, the
// window first says that the save may not survive a crash, then that it is
// done, and an open takes the file in; into a file of two names, which the
// save writes itself, the window says that the save failed and why, and
// both names keep the old text.
TEST(SaveInOwnProcess, ASaveWhoseFolderCannotBeSyncedIsNeverToldAsPlainlyDone) {
  const Saver s = Savers()[0];
  for (const bool two_names : {false, true}) {
    SCOPED_TRACE(two_names ? "a file of two names" : "a new file");
    QTemporaryDir dir;
    const QString path = dir.filePath(s.name), other = dir.filePath("other.dat");
    if (two_names) {
      Put(path, s.old_text);
      ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    }
    const Probe_Result r = Run_Probe(s.kind, dir.path(), s.name, [] {}, CV_SAVE_PROBE, true);
    EXPECT_TRUE(r.normal_exit) << r.output.toStdString();
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    if (two_names) {
      EXPECT_EQ(Lines(r.messages), Lines({s.failed_pre + "the disk reported an input/output error" + s.failed_post}))
          << r.output.toStdString();
      EXPECT_TRUE(Bytes_On_Disk(path) == s.old_text && Bytes_On_Disk(other) == s.old_text);
      EXPECT_EQ(Everything_In(dir.path()), std::string(s.name) + " other.dat");
    } else {
      EXPECT_EQ(Lines(r.messages),
                Lines({QString("The save of \"%1\" went through, but the disk did not confirm the change to the "
                               "file's folder (the disk reported an input/output error), so the save may not "
                               "survive a crash or a power cut.")
                           .arg(s.name),
                       s.done}))
          << r.output.toStdString();
      QString why;
      EXPECT_TRUE(Image_File_Load(path, &why)) << "an open of the file saved: " << why.toStdString();
      EXPECT_EQ(Everything_In(dir.path()), s.name);
    }
  }
}
