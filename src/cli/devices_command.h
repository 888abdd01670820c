#ifndef RELUMO_CLI_DEVICES_COMMAND_H
#define RELUMO_CLI_DEVICES_COMMAND_H

#include <cstdio>

#include "cdr/pod_record.h"

// The device tree as a table: one row per device, its partitions indented below it.
void PrintDeviceTable(FILE* out, const sPodDir* root);

// relumo devices. Returns an ExitStatus.
int RunDevices();

#endif
