/*
 * Opens a path read-only and returns a stdio stream only when the descriptor is a regular file or
 * a block device.
 */
#include "cdr/open_medium.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static bool is_medium(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) return true;
  errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  return false;
}

FILE* OpenMediumForReading(const char* path) {
  if (path == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  // Non-blocking only for the open itself, so a named pipe cannot hang the caller.
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  // Clearing the status flags turns O_NONBLOCK off again, so later reads block as usual. errno is
  // saved across close so the caller sees the first cause.
  if (!is_medium(fd) || fcntl(fd, F_SETFL, 0) != 0) {
    int saved = errno;
    close(fd);
    errno = saved;
    return nullptr;
  }
  FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    int saved = errno;
    close(fd);
    errno = saved;
  }
  return f;
}
