#ifndef RELUMO_CLI_SCAN_COMMAND_H
#define RELUMO_CLI_SCAN_COMMAND_H

#include "cli/scan_options.h"

// relumo scan: scans an image or device through the recovery core, reports what was
// found and, with an output folder, copies it out. Returns an ExitStatus.
int RunScan(const ScanOptions& options);

#endif
