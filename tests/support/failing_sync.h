#pragma once
// A disk that cannot write a folder's entries, for testing saves: while
// Fail_Folder_Syncs(err) holds in a process, every fsync of a folder there
// fails with err (an input/output error, say), as such a disk fails it;
// every other sync is made. A program built with failing_sync.cpp gets its
// fsync in place of the C library's, for every call the program makes (the
// file code's among them); until the call, nothing fails. No root and no
// tracing are needed.

// err 0: every sync is made again.
void Fail_Folder_Syncs(int err);
