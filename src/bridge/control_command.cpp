/*
 * Carries pause, resume and stop commands to the running scan. HandleControl drops stale sequence
 * numbers, and ControlScan changes the scan state under scan_lock and waits until the scan thread
 * acknowledges. Only then is the reply queued.
 */
#include "bridge/control_command.h"

#include <climits>
#include <cstdlib>
#include <string>

static int parse_number(std::string_view text) {
  std::string digits(text);
  long n = strtol(digits.c_str(), nullptr, 10);
  // Values outside the int range are clamped, and text without digits parses as 0.
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

// Applies the change; false when the scan's state does not take it.
static bool change_state(SkThreadData* data, CommandId id) {
  int state = data->scan_state;
  if (id == kPauseSearch && state == kScanRunning) {
    data->scan_state = kScanPaused;
    return true;
  }
  if (id == kResumeSearch && state == kScanPaused) {
    data->scan_state = kScanRunning;
    return true;
  }
  if (id == kStopSearch && (state == kScanRunning || state == kScanPaused)) {
    data->scan_state = kScanStopped;
    return true;
  }
  return false;
}

void ControlScan(SkThreadData* data, CommandId id) {
  std::unique_lock<std::mutex> hold(data->scan_lock);
  if (!change_state(data, id)) return;
  data->scan_ack = 0;
  data->resume_cond.notify_all();
  // The notify wakes a paused scan thread so it can set scan_ack; a scan that has already finished
  // also releases the wait.
  data->ack_cond.wait(hold, [data] { return data->scan_ack || data->scan_state == kScanFinished; });
}

void HandleControl(SkThreadData* data, CommandId id, std::string_view number_text) {
  int number = parse_number(number_text);
  // Numbers must rise: after 5, a further 5 or a 4 is ignored, and 6 is applied.
  if (number <= data->timestamp) return;
  data->timestamp = number;
  ControlScan(data, id);
  std::string name = CommandName(id);
  // The acknowledgement is queued even when the scan's state did not accept the change.
  QueueSend(data, name.c_str(), "COMMAND:" + name + ":{}");
}
