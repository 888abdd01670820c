/*
 * Installs the helper: it copies the running executable to its install path, writes a socket unit,
 * a service unit and a policy file from fixed texts, then runs systemctl to reload and to enable
 * the socket. Every file goes through write_file, which creates missing parent folders and renames
 * a finished temporary copy into place. InstallHelper keeps going after a failed step, so later
 * files are still written, and folds every result into one exit status.
 */
#include "bridge/helper_install.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bridge/helper_unit_texts.h"
#include "common/build_config.h"

namespace {

// Returns false so callers can log and fail in one statement; errno must still hold the failing
// call's error when this runs.
bool log_failure(const std::string& what) {
  fprintf(stderr, "install: %s: %s\n", what.c_str(), strerror(errno));
  return false;
}

bool make_parents(const std::string& path) {
  // Creates each prefix that ends before a slash, searching from index 1 so a leading "/" yields
  // no empty folder name; for "/a/b/c" it makes "/a", then "/a/b". The last component is the file
  // and is never created, and existing folders count as success.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return log_failure(folder);
  }
  return true;
}

bool write_all(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    // An interrupted write is retried, while a zero-byte write counts as failure so the loop
    // cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

// Written beside the target and renamed over it, so a running copy is never torn.
bool write_file(const std::string& path, const char* bytes, size_t length, mode_t mode) {
  if (!make_parents(path)) return false;
  std::string fresh = path + ".new";
  int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return log_failure(fresh);
  // fchmod sets the full mode because open's mode is filtered by the umask and is ignored when the
  // .new file already exists.
  bool written = write_all(fd, bytes, length) && fchmod(fd, mode) == 0;
  // close is checked too, since a deferred write error may only show up there; on any failure the
  // temporary file is removed so no partial copy is left.
  if (close(fd) != 0 || !written) {
    unlink(fresh.c_str());
    return log_failure(fresh);
  }
  if (rename(fresh.c_str(), path.c_str()) != 0) return log_failure(path);
  return true;
}

bool copy_self(const std::string& target) {
  struct stat self;
  struct stat installed;
  // When the target is this very file (same device and inode), nothing is copied, so the file is
  // never rewritten from itself.
  if (stat("/proc/self/exe", &self) == 0 && stat(target.c_str(), &installed) == 0 &&
      self.st_dev == installed.st_dev && self.st_ino == installed.st_ino)
    return true;
  int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return log_failure("/proc/self/exe");
  std::string bytes;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof(buffer))) > 0) bytes.append(buffer, static_cast<size_t>(n));
  close(fd);
  if (n < 0) return log_failure("/proc/self/exe");
  return write_file(target, bytes.data(), bytes.size(), 0755);
}

bool run(const char* const* argv) {
  pid_t pid = fork();
  if (pid < 0) return log_failure(argv[0]);
  if (pid == 0) {
    // The child gets only a fixed PATH and none of the caller's environment; argv[0] must be an
    // absolute path because execve does no PATH search.
    const char* envp[] = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", nullptr};
    execve(argv[0], const_cast<char* const*>(argv), const_cast<char* const*>(envp));
    // Exit status 127 after a failed execve reaches the parent as a nonzero status, which counts
    // as failure.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return log_failure(argv[0]);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  // argv[1] is the subcommand, for example "daemon-reload".
  fprintf(stderr, "install: %s %s failed\n", argv[0], argv[1]);
  return false;
}

const char* systemctl() {
  return access("/usr/bin/systemctl", X_OK) == 0 ? "/usr/bin/systemctl" : "/bin/systemctl";
}

}  // namespace

int InstallHelper() {
  std::string label = kHelperLabel;
  std::string units = std::string(kSystemdUnitDir) + "/" + label;
  // Each "&& ok" puts the new step first, so it still runs after an earlier failure.
  bool ok = copy_self(kHelperInstallPath);
  ok = write_file(units + ".socket", kSocketUnitText, strlen(kSocketUnitText), 0644) && ok;
  ok = write_file(units + ".service", kServiceUnitText, strlen(kServiceUnitText), 0644) && ok;
  ok = write_file(std::string(kPolkitActionDir) + "/" + label + ".policy", kPolkitActionText,
                  strlen(kPolkitActionText), 0644) && ok;
  const char* reload[] = {systemctl(), "daemon-reload", nullptr};
  ok = run(reload) && ok;
  std::string socket_unit = label + ".socket";
  const char* enable[] = {systemctl(), "enable", "--now", socket_unit.c_str(), nullptr};
  ok = run(enable) && ok;
  return ok ? 0 : 1;
}
