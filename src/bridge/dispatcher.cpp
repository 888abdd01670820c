/*
 * Runs on the dispatcher thread and serves each queued record. Text to send goes out on the
 * socket, and received text is split into units that are matched to commands and carried out.
 * Units that would touch the running scan's records wait in data->deferred, in arrival order,
 * until a scan-finished record clears scan_active. Pause, resume and stop are carried out at once.
 */
#include "bridge/dispatcher.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/socket.h>

#include "bridge/command_names.h"
#include "bridge/control_command.h"
#include "bridge/device_commands.h"
#include "bridge/find_partition.h"
#include "bridge/message_units.h"
#include "bridge/recovery_task.h"
#include "bridge/scan_task.h"

namespace {

void send_text(int socket, const char* text) {
  size_t length = strlen(text);
  while (length > 0) {
    // Partial sends continue from where they stopped. MSG_NOSIGNAL avoids SIGPIPE, and an error
    // drops the rest of the text silently.
    ssize_t sent = send(socket, text, length, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return;
    text += sent;
    length -= static_cast<size_t>(sent);
  }
}

bool is_control(CommandId id) {
  return id == kPauseSearch || id == kResumeSearch || id == kStopSearch;
}

bool waits_for_scan_end(SkThreadData* data, CommandId id, std::string_view unit) {
  if (!data->scan_active) return false;
  // These commands start a new scan or rebuild or free the whole tree, so they always wait for the
  // current scan.
  if (id == kFindRecoveryDirList || id == kGetDeviceList || id == kFreeDevicePartition)
    return true;
  if (id != kFreeSubPodDir) return false;
  std::string path(BraceText(UnitPayload(unit, id)));
  // Freeing one partition waits only when it is the partition being scanned.
  return FindPartition(data->device_list, path.c_str()) == data->partition;
}

void execute(SkThreadData* data, CommandId id, std::string_view unit) {
  std::string_view payload = UnitPayload(unit, id);
  switch (id) {
    case kGetDeviceList: return HandleGetDeviceList(data);
    case kFindRecoveryDirList: return StartScan(data, BraceText(payload));
    case kAddDeviceAndPartition: return HandleAddDeviceAndPartition(data, BraceText(payload));
    case kFreeSubPodDir: return HandleFreeSubPodDir(data, BraceText(payload));
    case kFreeDevicePartition: return HandleFreeDevicePartition(data);
    case kPreviewSelectedFile: return _RecoveryFile(std::string(payload).c_str(), data, CommandName(id));
    case kRecoverySelectedFileBegin:
      // Begin allows copies again after StopRecoveryFile; until then each RecoverySelectedFile is
      // ignored.
      data->recovery_stopped = 0;
      return;
    case kRecoverySelectedFile:
      if (data->recovery_stopped) return;
      return _RecoveryFile(std::string(payload).c_str(), data, CommandName(id));
    case kStopRecoveryFile:
      data->recovery_stopped = 1;
      QueueSend(data, CommandName(id), "COMMAND:StopRecoveryFile:{}");
      return;
    case kPauseSearch:
    case kResumeSearch:
    case kStopSearch: return HandleControl(data, id, BraceText(payload));
    case kUnknownCommand: return;
  }
}

// Carries out kept units, in order, as far as the scans allow.
void run_deferred(SkThreadData* data) {
  while (!data->deferred.empty()) {
    // The unit is copied because popping it frees the string that a view would still refer to
    // while execute runs.
    std::string unit = data->deferred.front();
    CommandId id = MatchCommand(unit);
    if (waits_for_scan_end(data, id, unit)) return;
    data->deferred.pop_front();
    execute(data, id, unit);
  }
}

}  // namespace

void HandleUnit(SkThreadData* data, std::string_view unit) {
  CommandId id = MatchCommand(unit);
  if (id == kUnknownCommand) return;
  // Once any unit is deferred, later ones queue behind it, so the client's order holds.
  if (!is_control(id) && (!data->deferred.empty() || waits_for_scan_end(data, id, unit))) {
    data->deferred.emplace_back(unit);
    return;
  }
  execute(data, id, unit);
}

void ProcessMessage(SkThreadData* data, MessageInfo* info) {
  switch (info->type) {
    case kMessageToSend:
      send_text(data->socket, info->message);
      break;
    case kMessageScanFinished:
      send_text(data->socket, info->message);
      // The scan is marked over before the deferred units run, so the units waiting for it can
      // proceed.
      data->scan_active = 0;
      run_deferred(data);
      break;
    case kMessageReceived:
      for (std::string_view unit : SplitUnits(info->command)) HandleUnit(data, unit);
      break;
    default:
      break;
  }
  FreeMessageInfo(info);
}

void* DoTask(SkThreadData* data) {
  for (;;) ProcessMessage(data, PopMessage(data));
  return nullptr;
}
