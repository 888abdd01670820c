// Fuzzes what the helper does with the client's bytes: framing, unit splitting,
// parsing and every command's handling, with a fake recovery core whose scans are
// short, and an opener that opens nothing.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "bridge/bridge_service.h"
#include "bridge/dispatcher.h"
#include "bridge/message_framer.h"
#include "bridge/receive_loop.h"
#include "bridge/sk_thread_data.h"
#include "dispatcher_harness.h"
#include "fake_service.h"

namespace {

RelumoService* FuzzService() {
  static FakeCore core;
  static RelumoService* service = nullptr;
  if (service == nullptr) {
    core.medium = "/dev/null";
    core.steps = 30;
    core.step_micros = 0;
    service = CreateFakeService(&core);
  }
  return service;
}

void ServeQueued(SkThreadData* data) {
  while (MessageInfo* info = TryPopMessage(data)) ProcessMessage(data, info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  // The first byte sets how the transport cuts the rest into reads.
  size_t read_size = bytes[0] % 64 + 1;
  std::deque<MessageInfo*> queue;
  FileOpener opener = {-1, -1, 0};
  SkThreadData data;
  data.queue = &queue;
  data.service = FuzzService();
  data.opener = &opener;
  MessageFramer framer;
  InitMessageFramer(&framer, JsonPayloadCommands());
  std::vector<std::string> units;
  for (size_t at = 1; at < size; at += read_size) {
    size_t length = size - at < read_size ? size - at : read_size;
    units.clear();
    FramerAppend(&framer, reinterpret_cast<const char*>(bytes) + at, length, &units);
    for (const std::string& unit : units) QueueReceived(&data, unit);
    ServeQueued(&data);
  }
  FramerDropPending(&framer);
  SettleDispatcher(&data);
  BridgeFreeDeviceList(data.service, data.device_list);
  return 0;
}
