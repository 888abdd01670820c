#ifndef RELUMO_CLI_EXIT_STATUS_H
#define RELUMO_CLI_EXIT_STATUS_H

enum ExitStatus {
  kExitOk = 0,
  kExitFailure = 1,
  // Also for an output folder that would overwrite the medium being scanned.
  kExitUsage = 2,
};

#endif
