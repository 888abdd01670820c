/*
 * Dispatches the first argument to help, devices or scan. Any wrong usage prints a message and the
 * usage text on standard error and returns the usage exit status.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/devices_command.h"
#include "cli/exit_status.h"
#include "cli/scan_command.h"
#include "cli/scan_options.h"
#include "cli/usage_text.h"

static int usage_error(const std::string& message) {
  fprintf(stderr, "relumo: %s\n\n", message.c_str());
  PrintUsage(stderr);
  return kExitUsage;
}

int main(int argc, char** argv) {
  if (argc < 2) return usage_error("a command is needed");
  const char* command = argv[1];
  if (strcmp(command, "help") == 0 || strcmp(command, "--help") == 0 ||
      strcmp(command, "-h") == 0) {
    PrintUsage(stdout);
    return kExitOk;
  }
  if (strcmp(command, "devices") == 0) {
    if (argc > 2) return usage_error("devices takes no arguments");
    return RunDevices();
  }
  if (strcmp(command, "scan") == 0) {
    ScanOptions options;
    std::string error;
    // argv + 2 skips the program name and the command word.
    if (!ParseScanArguments(argc - 2, argv + 2, &options, &error)) return usage_error(error);
    return RunScan(options);
  }
  return usage_error(std::string("unknown command ") + command);
}
