#ifndef RELUMO_BRIDGE_SK_THREAD_DATA_H
#define RELUMO_BRIDGE_SK_THREAD_DATA_H

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "bridge/file_opener.h"
#include "bridge/message_info.h"
#include "cdr/relumo_service.h"

enum ScanState {
  kScanIdle = 0,
  kScanRunning = 1,
  kScanPaused = 2,
  kScanStopped = 3,
  kScanFinished = 4,
};

// State shared by the receive loop, the dispatcher and the scan thread.
struct SkThreadData {
  std::mutex queue_lock;
  std::condition_variable queue_cond;
  std::mutex scan_lock;
  std::condition_variable resume_cond;
  std::condition_variable ack_cond;
  std::deque<MessageInfo*>* queue = nullptr;
  RelumoService* service = nullptr;
  sPodDir* device_list = nullptr;
  sPodDir* partition = nullptr;  // dispatcher only
  int socket = -1;
  int uid = 0;
  int gid = 0;
  int timestamp = 0;  // dispatcher only
  int scan_state = kScanIdle;  // under scan_lock
  int recovery_stopped = 0;  // dispatcher only
  // Under scan_lock: the scan thread has taken the last pause, resume or stop.
  int scan_ack = 0;
  // Dispatcher only: a scan was started whose "finish" has not been sent yet.
  int scan_active = 0;
  // Dispatcher only: units that wait for the running scan's end, in arrival order.
  std::deque<std::string> deferred;
  // Opens paths named by the client with the client's identity.
  FileOpener* opener = nullptr;
};

// Appends a text to send; false when memory is exhausted.
bool QueueSend(SkThreadData* data, const char* command, const std::string& text,
               int type = kMessageToSend);
// Appends one received unit for the dispatcher.
bool QueueReceived(SkThreadData* data, const std::string& unit);
// Waits for and removes the oldest record.
MessageInfo* PopMessage(SkThreadData* data);
// The oldest record, or null at once when the queue is empty.
MessageInfo* TryPopMessage(SkThreadData* data);

#endif
