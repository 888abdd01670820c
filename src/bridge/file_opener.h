#ifndef RELUMO_BRIDGE_FILE_OPENER_H
#define RELUMO_BRIDGE_FILE_OPENER_H

#include <sys/types.h>

enum OpenPurpose {
  kOpenForReading = 0,
  kOpenForWriting = 1,
};

// Opens the paths the client names with the client's own identity: a process of the
// client's user, group and groups opens them and hands the descriptors back. When the
// helper already runs as the client, paths are opened directly.
struct FileOpener {
  int channel;  // socket pair end towards the opener process, -1 when none
  pid_t pid;
  int direct;
};

// Returns 1, or 0 when the opener process could not be started.
int StartFileOpener(FileOpener* opener, uid_t uid, gid_t gid);
// A descriptor (close-on-exec) or -1 with errno set. Outputs are created or truncated
// with mode 0644 less the umask; a final symbolic link is never followed.
int OpenAsClient(FileOpener* opener, const char* path, int purpose);
void StopFileOpener(FileOpener* opener);

#endif
