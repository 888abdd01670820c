#ifndef RELUMO_CLI_SCAN_OPTIONS_H
#define RELUMO_CLI_SCAN_OPTIONS_H

#include <string>

struct ScanOptions {
  std::string source;
  int type = 0;          // RecoveryType bits; 0 searches every built-in type
  std::string out_dir;   // empty: report only, copy nothing
  bool json = false;
};

// "all", "photo", "media", "document", joined by commas, as a RecoveryType; "all"
// anywhere means every type. False for an empty or unknown word.
bool ParseRecoveryTypeWords(const std::string& words, int* type);

// The arguments after "scan". False with a message when they are not usable.
bool ParseScanArguments(int argc, char** argv, ScanOptions* options, std::string* error);

#endif
