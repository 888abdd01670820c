/*
 * Implements the helper's single message queue, shared by the receiving, scanning and dispatching
 * threads. Producers create a record and append it under queue_lock, waking one waiter, and
 * consumers take records from the front, either blocking or not.
 */
#include "bridge/sk_thread_data.h"

#include <cstdio>

static bool push(SkThreadData* data, MessageInfo* info) {
  // A failed NewMessageInfo arrives here as null; the message is dropped with a log line.
  if (info == nullptr) {
    fprintf(stderr, "message dropped: out of memory\n");
    return false;
  }
  std::lock_guard<std::mutex> hold(data->queue_lock);
  data->queue->push_back(info);
  data->queue_cond.notify_one();
  return true;
}

bool QueueSend(SkThreadData* data, const char* command, const std::string& text, int type) {
  return push(data, NewMessageInfo(command, text.c_str(), data, type));
}

bool QueueReceived(SkThreadData* data, const std::string& unit) {
  return push(data, NewMessageInfo(unit.c_str(), nullptr, data, kMessageReceived));
}

MessageInfo* PopMessage(SkThreadData* data) {
  std::unique_lock<std::mutex> hold(data->queue_lock);
  // Blocks until the queue is non-empty; the predicate also guards against spurious wakeups.
  data->queue_cond.wait(hold, [data] { return !data->queue->empty(); });
  MessageInfo* info = data->queue->front();
  data->queue->pop_front();
  return info;
}

MessageInfo* TryPopMessage(SkThreadData* data) {
  std::lock_guard<std::mutex> hold(data->queue_lock);
  // Returns null at once on an empty queue instead of waiting.
  if (data->queue->empty()) return nullptr;
  MessageInfo* info = data->queue->front();
  data->queue->pop_front();
  return info;
}
