/*
 * Starts the real helper as a child process with its output in a log, connects to its socket and
 * sends its handshake. StartHelper forks and execs, and WaitHelperExit and StopHelper reap the
 * child and set pid to -1 so that later calls do nothing. The log is read back to show it or to
 * look for sanitizer reports. ConnectAsUser keeps a forked child alive as another user, so its
 * connection stays open until EndForeignClient kills it.
 */
#include "helper_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

std::string MakeTestFolder(const std::string& name) {
  std::string pattern = "/tmp/relumo-bridge-" + name + "-XXXXXX";
  if (mkdtemp(&pattern[0]) == nullptr) return "";
  // mkdtemp makes the folder with mode 0700; widening it to 0755 lets a helper or client running
  // as another user reach the socket inside.
  chmod(pattern.c_str(), 0755);
  return pattern;
}

HelperRun StartHelper(const std::string& folder, const std::vector<unsigned char>* token,
                      uid_t run_as) {
  HelperRun run;
  run.socket_path = folder + "/helper.socket";
  run.log_path = folder + "/helper.log";
  int pipe_fds[2] = {-1, -1};
  if (token != nullptr && pipe(pipe_fds) != 0) return run;
  run.pid = fork();
  if (run.pid == 0) {
    int log = open(run.log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(log, 1);
    dup2(log, 2);
    // Exit code 126 marks a failed user change and 127 a failed exec, so the status from
    // WaitHelperExit tells them apart.
    if (run_as != 0 && !BecomeUser(run_as, run_as)) _exit(126);
    std::string program = std::string(RELUMO_BUILD_DIR) + "/RelumoHelper";
    std::vector<std::string> args = {program, "--socket", run.socket_path};
    if (token != nullptr) {
      // The child keeps only the read end and names its number on the command line; pipe() sets no
      // close-on-exec, so that end survives execv.
      close(pipe_fds[1]);
      args.push_back("--token-fd");
      args.push_back(std::to_string(pipe_fds[0]));
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (token != nullptr) {
    close(pipe_fds[0]);
    if (write(pipe_fds[1], token->data(), token->size()) < 0) perror("token");
    close(pipe_fds[1]);
  }
  struct stat info;
  // Waits at most 500 × 10 ms = 5 s for the socket file, and returns the run even if the file
  // never appears, so a later connect fails.
  for (int i = 0; i < 500 && stat(run.socket_path.c_str(), &info) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return run;
}

bool WaitHelperExit(HelperRun* run, int timeout_ms, int* status) {
  if (run->pid <= 0) return true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(run->pid, status, WNOHANG) == run->pid) {
      run->pid = -1;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void StopHelper(HelperRun* run) {
  if (run->pid <= 0) return;
  kill(run->pid, SIGTERM);
  waitpid(run->pid, nullptr, 0);
  run->pid = -1;
}

std::string HelperLog(const HelperRun& run) {
  std::ifstream in(run.log_path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool SanitizerReported(const HelperRun& run) {
  std::string log = HelperLog(run);
  return log.find("Sanitizer") != std::string::npos || log.find("runtime error:") != std::string::npos;
}

bool ConnectSocket(int fd, const std::string& path) {
  struct sockaddr_un address;
  memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  // The zeroed address and a copy of at most sizeof − 1 bytes keep sun_path terminated; a longer
  // path is cut short.
  strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return connect(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof(address)) == 0;
}

int ConnectTo(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ConnectSocket(fd, path)) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

static void send_all(int fd, const void* bytes, size_t length) {
  const char* p = static_cast<const char*>(bytes);
  while (length > 0) {
    // MSG_NOSIGNAL makes a send to a closed peer fail instead of raising SIGPIPE; an error or a
    // zero-byte send ends the loop without a report.
    ssize_t n = send(fd, p, length, MSG_NOSIGNAL);
    if (n <= 0) return;
    p += n;
    length -= static_cast<size_t>(n);
  }
}

void SendHandshake(int fd, const std::vector<unsigned char>& form, uint32_t uid, uint32_t gid,
                   int32_t pid) {
  send_all(fd, form.data(), form.size());
  uint32_t ids[3] = {uid, gid, static_cast<uint32_t>(pid)};
  send_all(fd, ids, sizeof(ids));
}

void SendHandshakeAsSelf(int fd, const std::vector<unsigned char>& form) {
  SendHandshake(fd, form, getuid(), getgid(), getpid());
}

void SendText(int fd, const std::string& text) { send_all(fd, text.data(), text.size()); }

bool BecomeUser(uid_t uid, gid_t gid) {
  return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
}

bool ConnectAsUser(ForeignClient* client, const std::string& path, uid_t uid, gid_t gid,
                   const std::vector<unsigned char>& form) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  // The socket is made before the fork and connected by the child after BecomeUser, so its peer
  // credentials are those of the new user.
  client->fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  client->child = fork();
  if (client->child == 0) {
    close(ready[0]);
    if (!BecomeUser(uid, gid) || !ConnectSocket(client->fd, path)) _exit(1);
    SendHandshakeAsSelf(client->fd, form);
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char done = 0;
  // If the child exits without writing, the read sees end of file, because the parent closed its
  // own write end, and false is returned.
  bool connected = read(ready[0], &done, 1) == 1;
  close(ready[0]);
  return connected;
}

ForeignClient::~ForeignClient() { EndForeignClient(this); }

void EndForeignClient(ForeignClient* client) {
  if (client->fd >= 0) close(client->fd);
  if (client->child > 0) {
    kill(client->child, SIGKILL);
    waitpid(client->child, nullptr, 0);
  }
  client->fd = -1;
  client->child = -1;
}
