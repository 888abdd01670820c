/*
 * Provides the helper's listening socket, either the single one passed in by systemd socket
 * activation or one bound at a given path, and accepts the one client from it.
 */
#include "bridge/helper_socket.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <systemd/sd-daemon.h>
#include <unistd.h>

int ListenToLaunchdSockets() {
  // The argument 1 makes sd_listen_fds unset the activation environment variables, so child
  // processes do not inherit them.
  int count = sd_listen_fds(1);
  if (count != 1) {
    fprintf(stderr, "expected one socket from the service manager, got %d\n", count);
    return -1;
  }
  // With exactly one passed socket, that socket is the first descriptor, SD_LISTEN_FDS_START.
  return SD_LISTEN_FDS_START;
}

static void remove_stale_socket(const char* path) {
  struct stat info;
  // lstat does not follow a symlink at path; only a socket is removed, and any other file left
  // there makes bind fail.
  if (lstat(path, &info) == 0 && S_ISSOCK(info.st_mode)) unlink(path);
}

int BindHelperSocket(const char* path) {
  struct sockaddr_un address;
  memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  // The path needs room for its terminating NUL, so a path of exactly sizeof(sun_path) bytes is
  // rejected.
  if (strlen(path) >= sizeof(address.sun_path)) {
    fprintf(stderr, "socket path too long: %s\n", path);
    return -1;
  }
  strcpy(address.sun_path, path);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    fprintf(stderr, "error creating socket: %s\n", strerror(errno));
    return -1;
  }
  remove_stale_socket(path);
  // A umask of 0177 makes bind create the socket file with mode 0600; the old mask is restored
  // right after.
  mode_t old_mask = umask(0177);
  int bound = bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof(address));
  umask(old_mask);
  // A backlog of 1 fits a helper that serves a single client.
  if (bound != 0 || listen(fd, 1) != 0) {
    fprintf(stderr, "cannot listen at %s: %s\n", path, strerror(errno));
    close(fd);
    return -1;
  }
  return fd;
}

int AcceptOneConnection(int listener) {
  for (;;) {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    // Only EINTR is retried; a valid descriptor or any other error is returned as it is.
    if (fd >= 0 || errno != EINTR) return fd;
  }
}
