#pragma once
// The temporaries beside a file: their names, making and removing them, and
// settling the records and notes among them with the file's mark, the
// rollback journal of the saves into the file itself. See docs/saving.md.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <sys/stat.h>

#include "files/fd_calls.h"
#include "files/save_record.h"

// The temporaries of a save are named "." + the file's name + "." + eight
// hexadecimal digits + ".tmp", beside the file.
struct Temp_Names {
  QByteArray file;    // the target's own name
  QByteArray prefix;  // "." + the name (or the cut name) + "."
};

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

// What a file's name names now, where that is not the file a save or a
// load began with: a link, made by the user link_by, or another file than
// the one with the status found (where given). Neither where it names that
// file still, or nothing.
struct Name_Now {
  std::optional<uid_t> link_by;
  bool replaced = false;
};
Name_Now Look_Under_Name(const Folder& f, const struct stat* found = nullptr);

// What became of a cut-off save of a file.
struct Cut_Off {
  enum Kind {
    None,       // no record of a cut-off save fits the file
    Put_Back,   // the file holds again the text it held before that save
    Unwritten,  // that text was read from the record; the file could not take it (err)
    // The file carries the mark of a save that did not finish, and no
    // record it names can be found or read beside this name of the file:
    // the text it held before cannot be put back.
    Copy_Missing,
    // Without marks: a record fits the file, whole, of this file, not
    // settled by a note, but made by a user who may not write the file
    // now, so it is not applied; the text cannot be put back.
    Copy_Untrusted,
    // Without marks: a record that could fit the file lies beside it, made
    // by a user who may write the file, and this user may not read it, so
    // it cannot be told whether the file fits it; no note names it.
    Copy_Unreadable,
    // The record the mark names is held by a save at work just now.
    Busy,
  } kind = None;
  int err = 0;
  // Unwritten: what the name named instead of the file (Look_Under_Name).
  Name_Now under = {};
  // Whether the file holds what a save that did not finish left, and
  // nothing put back the text it held before.
  bool Not_Put_Back() const { return kind == Copy_Missing || kind == Copy_Untrusted || kind == Copy_Unreadable; }
};

// Walks the path (Walk) to the file's folder, opened.
Folder Folder_Of(const QString& path);

// Creates a new, empty temporary with the permission bits mode, and locks
// it for as long as the descriptor is open: a lock nobody holds is how a
// later save knows that a temporary was left behind and is no other save's
// at work. The descriptor, or -1 with errno set; *name gets its name.
int Create_Temporary(const Folder& f, mode_t mode, QByteArray* name);

// Removes name from the folder while it still names the file open as fd.
// True when it was removed.
bool Remove_Own(const Folder& f, const QByteArray& name, int fd);

// Makes the folder's entries (a rename, a new or a removed file) reach the
// disk too: 0, or the errno of the failure (as Sync, a file system that
// cannot sync a folder has nothing to flush). A folder open only to pass
// through it (one the user may not list) cannot be synced, and is not.
int Sync_Folder(const Folder& f);

// Sets the file's mark, or removes it: 0, or the errno of the failure.
int Set_Mark(int fd, const Save_Mark& mark);

int Clear_Mark(int fd);

// With the file's exclusive lock held: settles the records of cut-off saves
// of the file (open as fd, holding *now), by its mark where its file system
// keeps one (Settle_By_Mark), else by its content (Settle_By_Content). A
// save about to write into the file (saving, fd open for writing) settles
// every record of it; a load (fd open for reading) puts an old text back
// through a descriptor of its own. A text is read up to limit bytes, as the
// loader or the save reads the file. *err gets the errno where the file's
// mark could not be read (nothing is settled then), or where a save's note
// could not be written.
Cut_Off Settle_Records(const Folder& f, int fd, bool saving, qint64 limit, QByteArray* now, int* err);

// After a save by rename put the new file (open as fd, its lock held,
// holding text) under the name, on a file system without marks: the
// records beside it that this user may not read (Unreadable_Record) are
// named in a note of the new file, as a save into the file itself names
// them, so that they hold up no open of the text just saved by those who
// may not read them either. Where the note cannot be written, they do.
void Name_Unreadable_Records(const Folder& f, int fd, const QByteArray& text);

// Whether an open may find a cut-off save of the file (open as fd, with
// the status st) to settle: the file is marked, or, where its file system
// keeps no marks, temporaries lie beside it. *err gets the errno where the
// file's mark could not be read ("no such attribute" means unmarked, "not
// supported" a file system without marks; any other error is a read error).
bool May_Find_Cut_Off(const Folder& f, int fd, const struct stat& st, int* err);

// Removes what earlier saves of this file left behind, and nothing else:
// names of exactly the program's own pattern for this file, regular files
// no save holds locked, that are either this user's own of one name, or
// records and notes of the file the save found (found; none for a new
// file) that may be trusted as such. Records and notes of the file now
// under the name (open as live_fd, with the status live) are settled only
// under its lock, by the saves into it: they are left. One the user may not
// open (another user's, still private to its maker) cannot be told from a
// save at work, and stays.
void Remove_Left_Temporaries(const Folder& f, int live_fd, const struct stat& live, const File_Identity* found);
#endif
