#ifndef RELUMO_TESTS_BRIDGE_UNIT_READER_H
#define RELUMO_TESTS_BRIDGE_UNIT_READER_H

#include <deque>
#include <string>
#include <vector>

#include "bridge/message_framer.h"

// The windowed program's side of the socket, as small as the tests need: reads the
// helper's messages and cuts them into units.
class UnitReader {
 public:
  explicit UnitReader(int fd);
  // The next unit; false when none arrives within the time or the helper closed.
  bool Next(std::string* unit, int timeout_ms = 10000);
  // Every unit that arrives until nothing has come for `quiet_ms`.
  std::vector<std::string> Drain(int quiet_ms);
  // True once the helper's end is closed, waiting at most `timeout_ms`.
  bool Closed(int timeout_ms);

 private:
  bool Fill(int timeout_ms);
  int fd_;
  bool closed_ = false;
  MessageFramer framer_;
  std::deque<std::string> ready_;
};

#endif
