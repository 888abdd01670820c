/*
 * Sorts the units a helper sends into finishes, percentages, found files and everything else, and
 * also keeps every unit in all. It also builds the file objects the client sends back. ReadUntil
 * and RecordQuiet both feed Record, so one log gathers units from several reads in arrival order.
 */
#include "session_log.h"

#include <cstdlib>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

const char kFinish[] = "COMMAND:FindRecoveryDirList:finish:{}";

static const std::string kFilePrefix = "COMMAND:FindRecoveryDirList:file:";
static const std::string kPercentPrefix = "COMMAND:FindRecoveryDirList:percent:{";

static bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

void Record(SessionLog* log, const std::string& unit) {
  log->all.push_back(unit);
  if (unit == kFinish) {
    ++log->finishes;
  } else if (starts_with(unit, kPercentPrefix)) {
    // atoi reads the digits after the "{", so a unit ending in "percent:{42}" gives 42.
    log->percents.push_back(atoi(unit.c_str() + kPercentPrefix.size()));
  } else if (starts_with(unit, kFilePrefix)) {
    rapidjson::Document file;
    file.Parse(unit.c_str() + kFilePrefix.size());
    // The raw JSON is kept even when the object lacks a field; in that case name stays "" and
    // offset and size stay 0.
    ReportedFile reported = {"", 0, 0, unit.substr(kFilePrefix.size())};
    if (!file.HasParseError() && file.IsObject() && file.HasMember("name") &&
        file["name"].IsString() && file.HasMember("offset") && file.HasMember("size")) {
      reported.name = file["name"].GetString();
      reported.offset = file["offset"].GetUint64();
      reported.size = file["size"].GetUint64();
    }
    log->files.push_back(reported);
  } else {
    log->others.push_back(unit);
  }
}

bool ReadUntil(UnitReader* reader, SessionLog* log, const std::string& prefix, int timeout_ms) {
  std::string unit;
  while (reader->Next(&unit, timeout_ms)) {
    Record(log, unit);
    // The matching unit is recorded before the return, so the caller finds it as log->all.back().
    if (starts_with(unit, prefix)) return true;
  }
  return false;
}

void RecordQuiet(UnitReader* reader, SessionLog* log, int quiet_ms) {
  for (const std::string& unit : reader->Drain(quiet_ms)) Record(log, unit);
}

int Count(const std::vector<std::string>& units, const std::string& text) {
  int n = 0;
  for (const std::string& unit : units) n += unit == text;
  return n;
}

std::string FileObject(const std::string& name, const std::string& path, uint64_t offset,
                       uint64_t size) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("name");
  writer.String(name.c_str());
  writer.Key("dir");
  // dir is always empty and block_size always 512, so FileObject("4.jpg", out, 2048, 100) gives
  // {"name":"4.jpg","dir":"","path":out,"offset":2048,"size":100,"block_size":512}.
  writer.String("");
  writer.Key("path");
  writer.String(path.c_str());
  writer.Key("offset");
  writer.Uint64(offset);
  writer.Key("size");
  writer.Uint64(size);
  writer.Key("block_size");
  writer.Uint64(512);
  writer.EndObject();
  return buffer.GetString();
}
