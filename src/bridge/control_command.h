#ifndef RELUMO_BRIDGE_CONTROL_COMMAND_H
#define RELUMO_BRIDGE_CONTROL_COMMAND_H

#include <string_view>

#include "bridge/command_names.h"
#include "bridge/sk_thread_data.h"

// "PauseSearch", "ResumeSearch" or "StopSearch" with its sequence number: a stale
// number is dropped without reply; otherwise the scan takes the change (or has
// ended) before the acknowledgement is queued.
void HandleControl(SkThreadData* data, CommandId id, std::string_view number_text);
// The state change and the wait for the scan thread, without sequence numbers.
void ControlScan(SkThreadData* data, CommandId id);

#endif
