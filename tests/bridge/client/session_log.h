#ifndef RELUMO_TESTS_BRIDGE_SESSION_LOG_H
#define RELUMO_TESTS_BRIDGE_SESSION_LOG_H

#include <cstdint>
#include <string>
#include <vector>

#include "unit_reader.h"

// A found file as the helper reported it.
struct ReportedFile {
  std::string name;
  uint64_t offset;
  uint64_t size;
  std::string json;
};

// What the helper said, sorted by kind, in order of arrival.
struct SessionLog {
  std::vector<ReportedFile> files;
  std::vector<int> percents;
  int finishes = 0;
  std::vector<std::string> others;  // replies and acknowledgements
  std::vector<std::string> all;
};

void Record(SessionLog* log, const std::string& unit);
// Reads and records units until one begins with `prefix` (recorded too); false on timeout.
bool ReadUntil(UnitReader* reader, SessionLog* log, const std::string& prefix,
               int timeout_ms = 20000);
// Records everything that arrives until nothing has come for `quiet_ms`.
void RecordQuiet(UnitReader* reader, SessionLog* log, int quiet_ms);
int Count(const std::vector<std::string>& units, const std::string& text);

// A file object as the windowed program sends it back, with its output path.
std::string FileObject(const std::string& name, const std::string& path, uint64_t offset,
                       uint64_t size);

extern const char kFinish[];

#endif
