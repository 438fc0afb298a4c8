#include "support/failing_sync.h"

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<int> folder_sync_error{0};
}  // namespace

void Fail_Folder_Syncs(int err) { folder_sync_error = err; }

// Stands in for the C library's fsync: a folder's fails while asked to,
// anything else is synced by the system call itself.
extern "C" int fsync(int fd) {
  struct stat st {};
  if (const int err = folder_sync_error.load(); err != 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = err;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
