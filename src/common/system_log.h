#ifndef RELUMO_COMMON_SYSTEM_LOG_H
#define RELUMO_COMMON_SYSTEM_LOG_H

// One diagnostic line to the system log and to standard error.
void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
