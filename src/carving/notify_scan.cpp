/*
 * Passes progress to the state's scan callback with its user data; 0 when none is set.
 */
#include "carving/scanner.h"

int notify_scan(EngineState* state, u64 total, u64 done, sPodFile* file) {
  if (state->scan_func == nullptr) return 0;
  return state->scan_func(total, done, file, state->userdata);
}
