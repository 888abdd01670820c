#ifndef RELUMO_BRIDGE_RECOVERY_TASK_H
#define RELUMO_BRIDGE_RECOVERY_TASK_H

#include <cstdint>

#include "bridge/sk_thread_data.h"

// Copies the file a preview or recovery command describes from the partition of the
// most recent scan, then replies with the output path. Nothing is written when there
// is no such partition any more; a malformed file object is skipped, a preview still
// answered.
void _RecoveryFile(const char* json, SkThreadData* data, const char* command_name);
// A copy is never interrupted.
int RecoverCallbackServer(uint64_t total, uint64_t done, sPodFile* file, void* userdata);

#endif
