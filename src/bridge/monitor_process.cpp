#include "bridge/monitor_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <poll.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

static bool process_exists(int pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// Waits up to 2 seconds, less when `watch` reports the process's end.
static bool ended_while_waiting(int watch) {
  if (watch < 0) {
    sleep(2);
    return false;
  }
  struct pollfd event = {watch, POLLIN, 0};
  return poll(&event, 1, 2000) > 0;
}

void* MonitorProcess(int* pid) {
  int watch = static_cast<int>(syscall(SYS_pidfd_open, *pid, 0));
  while (process_exists(*pid) && !ended_while_waiting(watch)) {
  }
  printf("client process %d ended\n", *pid);
  // Other threads keep running: skip the static destructors they might still use.
  fflush(nullptr);
  _exit(0);
}

static void* monitor_body(void* pid) { return MonitorProcess(static_cast<int*>(pid)); }

bool StartMonitor(int* pid) {
  pthread_t thread;
  if (pthread_create(&thread, nullptr, monitor_body, pid) != 0) return false;
  pthread_detach(thread);
  return true;
}
