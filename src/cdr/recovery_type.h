#ifndef RELUMO_CDR_RECOVERY_TYPE_H
#define RELUMO_CDR_RECOVERY_TYPE_H

#include <cstdint>

struct sPodFile;

enum RecoveryType {
  kRecoveryAll = 0,
  kRecoveryPhoto = 1,
  kRecoveryMedia = 2,
  kRecoveryDocument = 4,
};

// A result of -2 asks the caller to stop.
typedef int (*ScanFunc)(uint64_t total, uint64_t done, sPodFile* file, void* userdata);

#endif
