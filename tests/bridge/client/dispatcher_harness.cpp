/*
 * Runs the bridge's receive loop and dispatcher on two threads of this process, over a Unix socket
 * pair whose first end the test writes to. Both threads share data_, which the constructor fills
 * before starting either of them. Teardown ends the receiver first and only then queues the quit,
 * so no message can follow it. The queue, device list and service are freed only after both
 * threads are joined.
 */
#include "dispatcher_harness.h"

#include <sys/socket.h>
#include <unistd.h>

#include "bridge/bridge_service.h"
#include "bridge/control_command.h"
#include "bridge/dispatcher.h"
#include "bridge/receive_loop.h"

static const int kQuit = -1;

DispatcherHarness::DispatcherHarness(FakeCore* core, FileOpener* opener) {
  int pair[2];
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair);
  client_ = pair[0];
  data_.socket = pair[1];
  data_.queue = &queue_;
  data_.service = CreateFakeService(core);
  data_.opener = opener;
  receiver_ = std::thread([this] { ReceiveUntilClosed(&data_); });
  dispatcher_ = std::thread([this] { Serve(); });
}

void DispatcherHarness::Serve() {
  for (;;) {
    MessageInfo* info = PopMessage(&data_);
    if (info->type == kQuit) {
      FreeMessageInfo(info);
      SettleDispatcher(&data_);
      return;
    }
    ProcessMessage(&data_, info);
  }
}

DispatcherHarness::~DispatcherHarness() {
  // Ending the client's write side ends the stream the receive loop reads, which the join below
  // waits for.
  shutdown(client_, SHUT_WR);
  receiver_.join();
  // The dispatcher stops what still runs and serves what is queued before it ends.
  QueueSend(&data_, "", "", kQuit);
  dispatcher_.join();
  for (MessageInfo* info : queue_) FreeMessageInfo(info);
  BridgeFreeDeviceList(data_.service, data_.device_list);
  FreeFakeService(data_.service);
  close(client_);
  close(data_.socket);
}

void SettleDispatcher(SkThreadData* data) {
  for (;;) {
    // While a scan runs it is told to stop and PopMessage is used; without one TryPopMessage is,
    // and a null from either ends the settling.
    if (data->scan_active) ControlScan(data, kStopSearch);
    MessageInfo* info = data->scan_active ? PopMessage(data) : TryPopMessage(data);
    if (info == nullptr) return;
    ProcessMessage(data, info);
  }
}
