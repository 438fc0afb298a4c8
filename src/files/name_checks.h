#pragma once
// What lies under a file's name when a save or a load comes to it, and the
// words for each refusal: a link (which nothing follows once the walk found
// none there), no regular file, another file put in place of the one found,
// another user's file or a file of more than one name in a folder anyone may
// write. The words for a failed system call are here too, as every check
// falls back on them. See docs/saving.md.

#include <QString>

// The reason a file operation failed with the system error err (an errno
// value), in the current language: "no space left on the disk", "no
// permission", ... always in words, never as the number. The errors a save
// or load meets have the program's own words; others get the system's
// (English only).
QString File_Error_Reason(int err);

// Why a name a file is asked for names something else (a folder, a FIFO, a
// device).
QString Not_Regular_Reason();

#ifdef Q_OS_UNIX
#include <optional>
#include <sys/stat.h>

#include "files/fd_calls.h"
#include "files/save_record.h"
#include "files/settle.h"

// Why a save or a load found the name no longer naming the file it began
// with: another file was put in its place meanwhile (another user's save by
// a rename, say).
QString Replaced_Reason();

// Why a save may not take the path for a file's: it ends in '/', or its
// last part is "." or "..", and so names a folder (as the system refuses a
// file under it); empty where its last part may name a file.
QString Folder_Named_Reason(const QString& path);

// Why the path leads to no folder.
QString Folder_Failure(const Folder& f);

// The words for a link put under the name after the walk found none there,
// made by the user maker: as a name replaced meanwhile where the user made
// it, else that another user made it in a shared folder.
QString Link_Words(uid_t maker);

// The words for what the name names now (Look_Under_Name): the link
// words, or that the file was replaced meanwhile; empty where neither.
QString Name_Now_Words(const Name_Now& now);

// Why a call on the file's name failed with err: in the link words where a
// link stands under the name now, else in err's words.
QString Under_Name_Failure(const Folder& f, int err);

// Why a save may not write into the existing file with the status file,
// found in the folder f; empty when it may. In a sticky folder that anyone
// may write, only a file of the saver's own or of the folder's owner
// receives a save, and no file of more than one name.
QString Planted_Reason(const Folder& f, const struct stat& file);

// The file a save found under the name: none (a new file), or the file,
// open (to read, else to write) for its attributes and identity.
struct Found_File {
  bool exists = false;
  struct stat st {};
  Fd_Closer fd{-1};
  std::optional<File_Identity> id;
};

// Looks at what lies under the name before a save makes or writes anything:
// empty, with *found the file found there (or none), where the save may go
// on; else the words why it may not (a folder, a link, no regular file, a
// file the user may not write, one planted in a folder anyone may write).
QString Judge_Found_File(const Folder& f, Found_File* found);
#endif
