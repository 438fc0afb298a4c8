#pragma once
// Reading and saving a whole file the user chose, safely. Only a regular
// file is read (a device, a FIFO or a folder named like a data file is
// refused before it is opened, so it can neither block the window nor fill
// the memory), and never more than a cap; a save puts every byte on the
// disk or leaves the old file as it was.

#include <QByteArray>
#include <QString>

#include "files/name_checks.h"  // File_Error_Reason: the words for a system error

// Reads the file at path into *out. Refuses (false, with *why in the
// current language) anything that is not a regular file, a name that leads
// to no file (with the reason: none there, a name too long, a path through a
// file), a file larger than cap bytes, and a failed read. *out is only
// written on success.
//
// A file whose last save into the file itself did not succeed (was cut off,
// or failed, leaving a mix of its old and new texts or its new text whole)
// first gets back the text it held before that save, from the record that
// save left beside it, and *out gets that text. A link
// another user made in a sticky folder of others is not followed. A load
// while another process saves into the file
// waits a few seconds at most, and is then refused ("another save is
// writing to the file just now"). docs/saving.md tells how.
//
// *note (where given) is cleared, and gets the words that tell the user
// about a cut-off save found on the way, for the window that asked to show.
//
// A file that a save into it left unfinished (it carries that save's mark,
// or, on a file system without extended attributes, a record fits it) whose
// earlier text cannot be put back (the record is gone, lies beside another
// name of the file, or was made by a user who may not write the file now;
// without extended attributes, a record the reader may not read could be
// one it fits, and no note says otherwise)
// is never taken in as a good file without a word: unfinished says whether
// the load refuses it (*why says so) or takes it in as it is (*note says
// so). An attribute in the mark's place that holds no mark of ours (of
// another length, too long to read) names no record, and so counts as such
// a save's mark. An error reading the file's mark is an error reading the
// file.
enum class Unfinished_File { Refuse, Take_With_Note };
bool Read_Bounded_File(const QString& path, qint64 cap, QByteArray* out, QString* why, QString* note = nullptr,
                       Unfinished_File unfinished = Unfinished_File::Refuse);

// Writes text to path as a whole: true only when every byte is on the disk.
// False with *why in the current language when it could not be saved (a
// full disk is reported as such, and only a full disk; so is a file that
// another was put in place of meanwhile, by another user's save say, and a
// new file's name that a link or a file was put under meanwhile: the new
// file replaces nothing that was not there when the save looked). The
// file that was there then holds what it held before this save began: byte
// for byte, or,
// where this save first put back the old text of an earlier save of it
// that had been cut off (said in *note), that text; if the disk fails this
// save's own putting back too, its record stays and the next open puts the
// text back. Beside the file only such a record may be left, or, on a
// file system without extended attributes, a note of what this save
// settled. A link is
// followed (a loop of links is refused), unless another user made it in a
// sticky folder of others; a folder, FIFO or device is refused, and so is
// a file the user may not write. In a sticky folder that anyone may write
// (the system's temporary folder, say), a file that is neither the saver's
// nor the folder owner's is refused too, before a byte is written, root's
// save included: a stranger may have put it under the name ahead of time
// to read what is saved into it. So is a file of more than one name there,
// whoever's: the name may be a stranger's second name of a file kept
// elsewhere, which the save would write over.
//
// True with a *note (where given) when the text is under the name but the
// disk did not confirm the change to the folder (its sync failed after the
// rename): a crash or a power cut may still undo the save, and the note
// says so. Into the file itself, a folder that cannot be synced before the
// file is touched fails the save.
//
// A file being replaced keeps its owner, group, permission bits and
// extended attributes, except that its set-user-ID and set-group-ID bits
// may go: the system clears them when a user without the privilege to keep
// them writes the file, and the new text is written either way (right for
// a data file). The new text goes into a temporary beside the file that is
// renamed over it, or, where that cannot keep all of it, into the file
// itself with a record of the save beside it; a save that succeeds removes
// what earlier saves of the file left behind, and nothing else.
// docs/saving.md tells both ways, the record, the locks and what a crash
// leaves. *note as for Read_Bounded_File.
bool Write_Whole_File(const QString& path, const QByteArray& text, QString* why, QString* note = nullptr);

// The largest text of the kinds of file the program saves and loads (an
// image file is about 94 KB, 96 KB with every byte 0xFF): what a save's
// record of another save's text may hold at most, beside the text of the
// save at hand.
constexpr qint64 Largest_File_Text = 4 * 1024 * 1024;

