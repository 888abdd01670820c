#ifndef RELUMO_BRIDGE_MONITOR_PROCESS_H
#define RELUMO_BRIDGE_MONITOR_PROCESS_H

// Thread body: ends the whole helper with status 0 once process *pid is gone.
void* MonitorProcess(int* pid);
// Starts MonitorProcess detached; false when no thread could be made.
bool StartMonitor(int* pid);

#endif
