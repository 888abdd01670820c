#ifndef RELUMO_BRIDGE_COMMAND_NAMES_H
#define RELUMO_BRIDGE_COMMAND_NAMES_H

#include <string_view>

// Commands from the client, in the order in which names are compared.
enum CommandId {
  kGetDeviceList,
  kFindRecoveryDirList,
  kAddDeviceAndPartition,
  kFreeSubPodDir,
  kFreeDevicePartition,
  kPreviewSelectedFile,
  kRecoverySelectedFileBegin,
  kRecoverySelectedFile,
  kStopRecoveryFile,
  kPauseSearch,
  kResumeSearch,
  kStopSearch,
  kUnknownCommand,
};

inline constexpr char kCommandPrefix[] = "COMMAND:";
const char* CommandName(CommandId id);

// Recognises a unit's name by comparing each known name over exactly its length.
CommandId MatchCommand(std::string_view unit);
// What follows the name and its ":"; empty when the unit is shorter.
std::string_view UnitPayload(std::string_view unit, CommandId id);
// A brace-wrapped text without its braces.
std::string_view BraceText(std::string_view payload);

#endif
