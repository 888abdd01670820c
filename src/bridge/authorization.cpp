/*
 * Decides whether a connected peer may use the helper, from the kernel's peer credentials and a
 * 32-byte external form the peer sends. ClientHasReadRight tries, in turn, a configured token,
 * root, a polkit check through the pkcheck program, and membership of a named group. ReadToken
 * fills the token once at start-up, and GetPeerCredentials supplies the peer. The polkit check
 * names the process by pid, start time and uid read from /proc, and runs pkcheck in a child with a
 * fixed environment.
 */
#include "bridge/authorization.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/build_config.h"

bool GetPeerCredentials(int socket, struct ucred* peer) {
  // The kernel must fill exactly one ucred; a reply of any other length counts as failure even
  // when getsockopt itself succeeds.
  socklen_t length = sizeof(*peer);
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, peer, &length) == 0 &&
         length == sizeof(*peer);
}

bool TokensEqual(const unsigned char* a, const unsigned char* b, size_t length) {
  // The volatile accumulator and the full loop keep the comparison from stopping at the first
  // differing byte, so the time taken does not show how many leading bytes match.
  volatile unsigned char difference = 0;
  for (size_t i = 0; i < length; ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

bool ReadToken(int fd, unsigned char* token) {
  size_t got = 0;
  while (got < kExternalFormLength) {
    ssize_t n = read(fd, token + got, kExternalFormLength - got);
    // A read interrupted by a signal is retried; end of file or any other error ends the loop with
    // a short count.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // The descriptor is closed on every path, so the caller must not close it again.
  close(fd);
  return got == kExternalFormLength;
}

// "pid,start-time,uid" names the process itself, not whatever reuses its id later.
static std::string polkit_subject(const struct ucred* peer) {
  std::string subject = std::to_string(peer->pid);
  FILE* stat = fopen(("/proc/" + subject + "/stat").c_str(), "re");
  // When /proc cannot be read, the bare pid is the subject.
  if (stat == nullptr) return subject;
  char line[1024];
  size_t n = fread(line, 1, sizeof(line) - 1, stat);
  fclose(stat);
  line[n] = '\0';
  // The search starts from the end because the command name inside the parentheses may itself
  // contain ')'.
  const char* after_name = strrchr(line, ')');
  unsigned long long start = 0;
  // After the name: state, then 18 fields, then the start time.
  if (after_name == nullptr ||
      sscanf(after_name + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d "
                             "%*d %*d %llu", &start) != 1)
    return subject;
  return subject + "," + std::to_string(start) + "," + std::to_string(peer->uid);
}

static bool polkit_grants(const char* pkcheck, const struct ucred* peer) {
  std::string action = std::string(kHelperLabel) + ".read";
  std::string subject = polkit_subject(peer);
  // The child runs pkcheck with an environment that holds only PATH. Exit status 0 is the grant;
  // 127 marks a failed exec and is refused like any other nonzero status.
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const char* argv[] = {pkcheck, "--action-id", action.c_str(), "--process", subject.c_str(),
                          nullptr};
    const char* envp[] = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin", nullptr};
    execve(pkcheck, const_cast<char* const*>(argv), const_cast<char* const*>(envp));
    _exit(127);
  }
  int status = 0;
  // waitpid is retried after signals; any other failure refuses the right.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

static bool in_group(const char* group_name, const struct ucred* peer) {
  struct group entry;
  struct group* group = nullptr;
  std::vector<char> text(16384);
  if (getgrnam_r(group_name, &entry, text.data(), text.size(), &group) != 0 || group == nullptr)
    return false;
  // A peer whose primary group is the group passes at once; otherwise the user's full group list
  // is searched.
  if (peer->gid == group->gr_gid) return true;
  struct passwd user;
  struct passwd* found = nullptr;
  std::vector<char> user_text(16384);
  if (getpwuid_r(peer->uid, &user, user_text.data(), user_text.size(), &found) != 0 ||
      found == nullptr)
    return false;
  int count = 256;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  if (getgrouplist(found->pw_name, peer->gid, groups.data(), &count) < 0) return false;
  for (int i = 0; i < count; ++i)
    if (groups[static_cast<size_t>(i)] == group->gr_gid) return true;
  return false;
}

bool ClientHasReadRight(const AuthorizationSettings* settings, const struct ucred* peer,
                        const unsigned char* external_form) {
  // A configured token takes precedence over every other check: even root is refused when its 32
  // bytes differ.
  if (settings->has_token)
    return TokensEqual(settings->token, external_form, kExternalFormLength);
  if (peer->uid == 0) return true;
  // polkit is asked only when the checker exists and is executable, and its answer is then final,
  // so the group is not tried.
  if (settings->pkcheck != nullptr && access(settings->pkcheck, X_OK) == 0)
    return polkit_grants(settings->pkcheck, peer);
  return settings->group != nullptr && in_group(settings->group, peer);
}
