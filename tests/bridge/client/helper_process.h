#ifndef RELUMO_TESTS_BRIDGE_HELPER_PROCESS_H
#define RELUMO_TESTS_BRIDGE_HELPER_PROCESS_H

#include <string>
#include <vector>

#include <sys/types.h>

// A real RelumoHelper started with --socket in a folder of its own.
struct HelperRun {
  pid_t pid = -1;
  std::string socket_path;
  std::string log_path;
};

// A fresh folder under /tmp that every user may enter (mode 0755), removed by the caller.
std::string MakeTestFolder(const std::string& name);
// Starts the helper, with a token handed over a pipe when given, as user `run_as`
// (root: as this process), and waits for its socket.
HelperRun StartHelper(const std::string& folder, const std::vector<unsigned char>* token,
                      uid_t run_as = 0);
// Waits up to `timeout_ms` for the helper to end; false when it still runs.
bool WaitHelperExit(HelperRun* run, int timeout_ms, int* status);
// Ends the helper if it still runs.
void StopHelper(HelperRun* run);
std::string HelperLog(const HelperRun& run);
// True when a sanitizer reported anything in the helper's log.
bool SanitizerReported(const HelperRun& run);

int ConnectTo(const std::string& path);
// Connects an already made socket; for children that change their user around it.
bool ConnectSocket(int fd, const std::string& path);
void SendHandshake(int fd, const std::vector<unsigned char>& form, uint32_t uid, uint32_t gid,
                   int32_t pid);
void SendHandshakeAsSelf(int fd, const std::vector<unsigned char>& form);
void SendText(int fd, const std::string& text);

// A client connected from a forked child that became user `uid` (group `gid`) before
// connecting and sent the handshake with its own ids; the child then waits, and this
// process talks on `fd`.
// The child is ended when the record goes, so a failed test leaves no process behind.
struct ForeignClient {
  int fd = -1;
  pid_t child = -1;
  ForeignClient() = default;
  ForeignClient(const ForeignClient&) = delete;
  ForeignClient& operator=(const ForeignClient&) = delete;
  ~ForeignClient();
};
bool ConnectAsUser(ForeignClient* client, const std::string& path, uid_t uid, gid_t gid,
                   const std::vector<unsigned char>& form);
void EndForeignClient(ForeignClient* client);
// Makes the calling process user `uid` with group `gid` and no other groups.
bool BecomeUser(uid_t uid, gid_t gid);

#endif
