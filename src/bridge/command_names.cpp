/*
 * Maps unit text such as "COMMAND:GetDeviceList:..." to a CommandId and extracts the payload after
 * the name.
 */
#include "bridge/command_names.h"

#include <cstring>

// The table is indexed by CommandId, so its order must match the enum.
static const char* const kNames[] = {
    "GetDeviceList",      "FindRecoveryDirList",        "AddDeviceAndPartition",
    "FreeSubPodDir",      "FreeDevicePartition",        "PreviewSelectedFile",
    "kRecoverySelectedFileBegin", "RecoverySelectedFile", "StopRecoveryFile",
    "PauseSearch",        "ResumeSearch",               "StopSearch",
};

const char* CommandName(CommandId id) { return id < kUnknownCommand ? kNames[id] : ""; }

CommandId MatchCommand(std::string_view unit) {
  static const size_t prefix = sizeof(kCommandPrefix) - 1;
  if (unit.substr(0, prefix) != kCommandPrefix) return kUnknownCommand;
  std::string_view rest = unit.substr(prefix);
  for (int id = 0; id < kUnknownCommand; ++id) {
    std::string_view name(kNames[id]);
    // Only the name's own length is compared, so "COMMAND:StopSearchX" also matches kStopSearch;
    // the first name in table order wins.
    if (rest.substr(0, name.size()) == name) return static_cast<CommandId>(id);
  }
  return kUnknownCommand;
}

std::string_view UnitPayload(std::string_view unit, CommandId id) {
  // Skips the prefix, the name and one separator: for "COMMAND:PauseSearch:{7}", start is 8 + 11 +
  // 1 = 20, which leaves "{7}".
  size_t start = sizeof(kCommandPrefix) - 1 + strlen(CommandName(id)) + 1;
  return start < unit.size() ? unit.substr(start) : std::string_view();
}

std::string_view BraceText(std::string_view payload) {
  // Each brace is removed only if it is present, so "7" and "{7}" both give "7".
  if (!payload.empty() && payload.front() == '{') payload.remove_prefix(1);
  if (!payload.empty() && payload.back() == '}') payload.remove_suffix(1);
  return payload;
}
