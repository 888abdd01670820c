#include "bridge/monitor_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <pthread.h>
#include <unistd.h>

static bool process_exists(int pid) { return kill(pid, 0) == 0 || errno == EPERM; }

void* MonitorProcess(int* pid) {
  while (process_exists(*pid)) sleep(2);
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
