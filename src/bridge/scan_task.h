#ifndef RELUMO_BRIDGE_SCAN_TASK_H
#define RELUMO_BRIDGE_SCAN_TASK_H

#include <cstdint>
#include <string_view>

#include "bridge/sk_thread_data.h"

// The argument of one scan thread, owned by it.
struct ScanTask {
  char* request;  // type ":" partition path
  SkThreadData* thread_data;
  sPodDir* partition;
  int type;
  int last_percent;
};

// Starts a scan for "type:path" on a thread of its own; a request without ":" or for
// no known or readable partition gets its "finish" at once.
void StartScan(SkThreadData* data, std::string_view request);
void* DoScanTask(void* task);
// Pausing and stopping take effect here; queues found files and progress.
int ScanCallbackServer(uint64_t total, uint64_t done, sPodFile* file, void* task);

#endif
