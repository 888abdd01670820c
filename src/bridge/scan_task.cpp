/*
 * Runs a recovery scan on its own detached thread and coordinates pausing and stopping with it.
 * StartScan parses the "type:path" request, finds the partition, records it as the current one and
 * marks the scan running before the thread starts. For each report, the search's callback checks
 * the shared scan state under scan_lock, may block while paused, and queues found files and
 * progress. When the search returns, the thread marks the scan finished, queues the finish message
 * and frees its task.
 */
#include "bridge/scan_task.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pthread.h>

#include "bridge/bridge_service.h"
#include "bridge/device_commands.h"
#include "bridge/find_partition.h"
#include "bridge/pod_json.h"

static const char kFinish[] = "COMMAND:FindRecoveryDirList:finish:{}";

// Every early exit still answers with "finish", so the client does not keep waiting on a scan that
// never started.
static void finish_at_once(SkThreadData* data, const char* why, const std::string& request) {
  fprintf(stderr, "FindRecoveryDirList %s: %s\n", why, request.c_str());
  QueueSend(data, "FindRecoveryDirList", kFinish);
}

static ScanTask* new_task(SkThreadData* data, const std::string& request, sPodDir* partition,
                          int type) {
  ScanTask* task = static_cast<ScanTask*>(calloc(1, sizeof(ScanTask)));
  if (task == nullptr) return nullptr;
  // The request is copied so the task owns its text independently of the caller's string.
  task->request = strdup(request.c_str());
  if (task->request == nullptr) {
    free(task);
    return nullptr;
  }
  task->thread_data = data;
  task->partition = partition;
  task->type = type;
  return task;
}

static void free_task(ScanTask* task) {
  free(task->request);
  free(task);
}

static bool start_thread(ScanTask* task) {
  pthread_t thread;
  if (pthread_create(&thread, nullptr, DoScanTask, task) != 0) return false;
  pthread_detach(thread);
  return true;
}

static void set_state(SkThreadData* data, int state) {
  std::lock_guard<std::mutex> hold(data->scan_lock);
  data->scan_state = state;
  // scan_ack is reset on each change, so waiters on ack_cond see only acknowledgements made after
  // it.
  data->scan_ack = 0;
  data->ack_cond.notify_all();
}

void StartScan(SkThreadData* data, std::string_view request_text) {
  std::string request(request_text);
  size_t colon = request.find(':');
  if (colon == std::string::npos) return finish_at_once(data, "without a type", request);
  // atoi gives 0 for a type that is not a number; "x:/dev/sda1" has type 0.
  int type = atoi(request.substr(0, colon).c_str());
  std::string path = request.substr(colon + 1);
  sPodDir* partition = FindPartition(EnsureDeviceList(data), path.c_str());
  if (partition == nullptr) return finish_at_once(data, "for no known partition", request);
  if (partition->scan_holder == nullptr)
    return finish_at_once(data, "for a partition that cannot be read", request);
  ScanTask* task = new_task(data, request, partition, type);
  if (task == nullptr) return finish_at_once(data, "out of memory", request);
  // Set before the thread starts, so a later preview or recovery copies from this partition.
  data->partition = partition;
  set_state(data, kScanRunning);
  data->scan_active = 1;
  if (start_thread(task)) return;
  free_task(task);
  // When no thread can be started, the running state is rolled back and "finish" is sent directly.
  data->scan_active = 0;
  set_state(data, kScanFinished);
  finish_at_once(data, "without a thread", request);
}

void* DoScanTask(void* argument) {
  ScanTask* task = static_cast<ScanTask*>(argument);
  SkThreadData* data = task->thread_data;
  BridgeSearchRecoveryFileList(data->service, task->partition, task->type, ScanCallbackServer,
                               task);
  set_state(data, kScanFinished);
  // kMessageScanFinished marks the scan as over once this message is sent.
  QueueSend(data, "FindRecoveryDirList", kFinish, kMessageScanFinished);
  free_task(task);
  return nullptr;
}

// Waits while paused; false when the scan is to stop.
static bool take_control(SkThreadData* data) {
  std::unique_lock<std::mutex> hold(data->scan_lock);
  // While paused, the scan acknowledges and blocks on resume_cond until the state changes; it
  // acknowledges again when resumed, while a stop is acknowledged below.
  if (data->scan_state == kScanPaused) {
    data->scan_ack = 1;
    data->ack_cond.notify_all();
    data->resume_cond.wait(hold, [data] { return data->scan_state != kScanPaused; });
    if (data->scan_state == kScanRunning) {
      data->scan_ack = 1;
      data->ack_cond.notify_all();
    }
  }
  // Any state other than stopped lets the scan continue.
  if (data->scan_state != kScanStopped) return true;
  data->scan_ack = 1;
  data->ack_cond.notify_all();
  return false;
}

int ScanCallbackServer(uint64_t total, uint64_t done, sPodFile* file, void* argument) {
  ScanTask* task = static_cast<ScanTask*>(argument);
  SkThreadData* data = task->thread_data;
  // Returning -2 is how the callback ends the search once the scan is stopped.
  if (!take_control(data)) return -2;
  if (file != nullptr)
    QueueSend(data, "FindRecoveryDirList",
              "COMMAND:FindRecoveryDirList:file:" + ConvertPodFileToJson(file));
  // No percent is sent without progress, which also avoids dividing by a total of zero.
  if (total == 0 || done == 0) return 0;
  // For example, 3 done of 8 total gives 37.5, which is truncated to 37.
  int percent = static_cast<int>(static_cast<float>(done) / static_cast<float>(total) * 100.0f);
  // Only increases are sent; last_percent starts at 0 from calloc, so 0% is never sent.
  if (percent <= task->last_percent) return 0;
  task->last_percent = percent;
  QueueSend(data, "FindRecoveryDirList",
            "COMMAND:FindRecoveryDirList:percent:{" + std::to_string(percent) + "}");
  return 0;
}
