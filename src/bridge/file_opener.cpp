/*
 * Opens files with the client's identity for a helper that may run with other ids. StartFileOpener
 * forks a child that takes the client's groups, group and user, then serves requests on a
 * SOCK_SEQPACKET pair. Each request is one purpose byte and a path. Each reply is an errno value
 * plus, on success, the descriptor passed by SCM_RIGHTS. StopFileOpener closes the channel, which
 * ends the child, and reaps it. When the helper's effective ids already equal the client's, no
 * child is started.
 */
#include "bridge/file_opener.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's end of the socket pair is moved to this number, so serve_opens can use it directly.
const int kChildChannel = 3;

int open_flags(int purpose) {
  // Non-blocking open so that a FIFO without a peer cannot stall the helper.
  int common = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  return purpose == kOpenForWriting ? O_WRONLY | O_CREAT | O_TRUNC | common : O_RDONLY | common;
}

int open_here(const char* path, int purpose) {
  int fd = open(path, open_flags(purpose), 0644);
  if (fd < 0) return -1;
  int flags = fcntl(fd, F_GETFL);
  // O_NONBLOCK is cleared after the open, so later reads and writes on the descriptor block
  // normally.
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// The client's supplementary groups, looked up before the fork.
std::vector<gid_t> client_groups(uid_t uid, gid_t gid) {
  std::vector<gid_t> groups(1, gid);
  struct passwd entry;
  struct passwd* found = nullptr;
  std::vector<char> text(16384);
  if (getpwuid_r(uid, &entry, text.data(), text.size(), &found) != 0 || found == nullptr)
    return groups;
  int count = 64;
  groups.resize(static_cast<size_t>(count));
  // When 64 entries are too few, getgrouplist sets count to the number needed and the call is made
  // once more; a second failure leaves only the primary group.
  if (getgrouplist(entry.pw_name, gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<size_t>(count));
    if (getgrouplist(entry.pw_name, gid, groups.data(), &count) < 0) return {gid};
  }
  groups.resize(static_cast<size_t>(count));
  return groups;
}

void send_reply(int channel, int error, int fd) {
  struct msghdr msg;
  memset(&msg, 0, sizeof(msg));
  struct iovec part = {&error, sizeof(error)};
  msg.msg_iov = &part;
  msg.msg_iovlen = 1;
  alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  if (fd >= 0) {
    msg.msg_control = control;
    msg.msg_controllen = sizeof(control);
    struct cmsghdr* header = CMSG_FIRSTHDR(&msg);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    memcpy(CMSG_DATA(header), &fd, sizeof(int));
  }
  sendmsg(channel, &msg, MSG_NOSIGNAL);
}

[[noreturn]] void serve_opens(const std::vector<gid_t>& groups, uid_t uid, gid_t gid) {
  // The child receives SIGKILL if the helper dies, so no opener outlives it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The groups and gid are set first, because after setuid to an unprivileged user they can no
  // longer be changed.
  if (setgroups(groups.size(), groups.data()) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
    _exit(1);
  // If the switch back to uid 0 succeeds, the privileges were not fully dropped, so the child
  // exits.
  if (uid != 0 && setuid(0) == 0) _exit(1);
  prctl(PR_SET_DUMPABLE, 0);
  // The buffer holds one purpose byte, a path shorter than PATH_MAX, and the terminator added
  // below.
  char request[PATH_MAX + 2];
  for (;;) {
    ssize_t got = recv(kChildChannel, request, sizeof(request) - 1, 0);
    // When the helper closes its end, recv returns 0 and the child exits.
    if (got <= 0) _exit(0);
    request[got] = '\0';
    int fd = open_here(request + 1, request[0] == kOpenForWriting ? kOpenForWriting
                                                                   : kOpenForReading);
    send_reply(kChildChannel, fd < 0 ? errno : 0, fd);
    if (fd >= 0) close(fd);
  }
}

int receive_descriptor(int channel) {
  int error = EIO;
  struct msghdr msg;
  memset(&msg, 0, sizeof(msg));
  struct iovec part = {&error, sizeof(error)};
  msg.msg_iov = &part;
  msg.msg_iovlen = 1;
  alignas(struct cmsghdr) char control[CMSG_SPACE(sizeof(int))];
  msg.msg_control = control;
  msg.msg_controllen = sizeof(control);
  if (recvmsg(channel, &msg, MSG_CMSG_CLOEXEC) < static_cast<ssize_t>(sizeof(error))) {
    errno = EIO;
    return -1;
  }
  int fd = -1;
  struct cmsghdr* header = CMSG_FIRSTHDR(&msg);
  if (header != nullptr && header->cmsg_type == SCM_RIGHTS) memcpy(&fd, CMSG_DATA(header), sizeof(int));
  // When no descriptor arrived, errno takes the child's error, or EIO when the child reported 0.
  if (fd < 0) errno = error != 0 ? error : EIO;
  return fd;
}

}  // namespace

int StartFileOpener(FileOpener* opener, uid_t uid, gid_t gid) {
  opener->channel = -1;
  opener->pid = -1;
  opener->direct = geteuid() == uid && getegid() == gid;
  if (opener->direct) return 1;
  std::vector<gid_t> groups = client_groups(uid, gid);
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return 0;
  pid_t pid = fork();
  if (pid < 0) {
    close(pair[0]);
    close(pair[1]);
    return 0;
  }
  if (pid == 0) {
    if (dup2(pair[1], kChildChannel) < 0) _exit(1);
    // Every inherited descriptor above the channel is closed in the child.
    close_range(kChildChannel + 1, ~0U, 0);
    serve_opens(groups, uid, gid);
  }
  close(pair[1]);
  opener->channel = pair[0];
  opener->pid = pid;
  return 1;
}

int OpenAsClient(FileOpener* opener, const char* path, int purpose) {
  if (opener == nullptr || path == nullptr || path[0] == '\0') {
    errno = ENOENT;
    return -1;
  }
  if (opener->direct) return open_here(path, purpose);
  size_t length = strlen(path);
  // The limit matches the child's buffer, so every request that is sent fits in one receive.
  if (length >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  if (opener->channel < 0) {
    errno = EACCES;
    return -1;
  }
  // The request has no terminator; the child adds one. To read "/tmp/a.img", the request is 11
  // bytes: purpose 0 and then the 10 path bytes.
  std::vector<char> request(length + 1);
  request[0] = static_cast<char>(purpose);
  memcpy(request.data() + 1, path, length);
  if (send(opener->channel, request.data(), request.size(), MSG_NOSIGNAL) < 0) return -1;
  return receive_descriptor(opener->channel);
}

void StopFileOpener(FileOpener* opener) {
  if (opener->channel >= 0) close(opener->channel);
  opener->channel = -1;
  if (opener->pid > 0) waitpid(opener->pid, nullptr, 0);
  opener->pid = -1;
}
