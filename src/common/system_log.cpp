/*
 * Formats into a 1024-byte buffer, so longer lines are cut, then sends the same text to syslog at
 * notice level and to stderr.
 */
#include "common/system_log.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>

void SystemLog(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  syslog(LOG_NOTICE, "%s", line);
  fprintf(stderr, "%s\n", line);
}
