#ifndef RELUMO_TESTS_BRIDGE_DISPATCHER_HARNESS_H
#define RELUMO_TESTS_BRIDGE_DISPATCHER_HARNESS_H

#include <deque>
#include <thread>

#include "bridge/sk_thread_data.h"
#include "fake_service.h"

// The helper's receive loop and dispatcher in this process, over a real socket pair,
// with a fake recovery core; `client` is the windowed program's end.
class DispatcherHarness {
 public:
  DispatcherHarness(FakeCore* core, FileOpener* opener);
  ~DispatcherHarness();
  int client() const { return client_; }
  SkThreadData* data() { return &data_; }

 private:
  void Serve();
  int client_ = -1;
  std::deque<MessageInfo*> queue_;
  SkThreadData data_;
  std::thread receiver_;
  std::thread dispatcher_;
};

// Stops any scan and serves the queue until no scan runs and nothing is queued.
void SettleDispatcher(SkThreadData* data);

#endif
