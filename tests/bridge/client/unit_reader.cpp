/*
 * Reads the client end of a socket with poll and recv and passes the bytes to a MessageFramer. The
 * finished units wait in ready_ until Next hands them out.
 */
#include "unit_reader.h"

#include <poll.h>
#include <sys/socket.h>

UnitReader::UnitReader(int fd) : fd_(fd) {
  InitMessageFramer(&framer_, {"GetDeviceList", "AddDeviceAndPartition", "FindRecoveryDirList"});
}

bool UnitReader::Fill(int timeout_ms) {
  if (closed_) return false;
  struct pollfd p = {fd_, POLLIN, 0};
  // A timeout or poll error returns false without marking the socket closed; only a recv of 0 or
  // less marks it closed, and that is final.
  if (poll(&p, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  ssize_t got = recv(fd_, buffer, sizeof(buffer), 0);
  if (got <= 0) {
    closed_ = true;
    return false;
  }
  std::vector<std::string> units;
  FramerAppend(&framer_, buffer, static_cast<size_t>(got), &units);
  ready_.insert(ready_.end(), units.begin(), units.end());
  return true;
}

bool UnitReader::Next(std::string* unit, int timeout_ms) {
  // One recv may finish no unit, so the loop fills again, each time with the full timeout.
  while (ready_.empty())
    if (!Fill(timeout_ms)) return false;
  *unit = ready_.front();
  ready_.pop_front();
  return true;
}

std::vector<std::string> UnitReader::Drain(int quiet_ms) {
  std::vector<std::string> units;
  std::string unit;
  while (Next(&unit, quiet_ms)) units.push_back(unit);
  return units;
}

bool UnitReader::Closed(int timeout_ms) {
  while (!closed_)
    if (!Fill(timeout_ms)) break;
  return closed_;
}
