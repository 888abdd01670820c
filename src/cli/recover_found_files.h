#ifndef RELUMO_CLI_RECOVER_FOUND_FILES_H
#define RELUMO_CLI_RECOVER_FOUND_FILES_H

#include <cstdint>
#include <string>
#include <vector>

#include "cdr/pod_record.h"
#include "cli/progress_meter.h"

struct RecoveredFile {
  const sPodFile* file;
  std::string path;  // where it was written; empty when it was not
  uint64_t written;  // bytes in the output
};

struct RecoveryRun {
  std::vector<RecoveredFile> files;
  int failures = 0;    // outputs that could not be created or written
  int incomplete = 0;  // outputs cut short because the medium ended or failed
  bool stopped = false;
};

// Every found file below the partition, folder by folder in tree order.
std::vector<const sPodFile*> FoundFiles(const sPodDir* partition);

// Copies every found file to out_dir/<type folder name>/<file name>, the layout of
// the windowed program's recovery, reading through the partition's copy handle.
void RecoverFoundFiles(const sPodDir* partition, const std::string& out_dir,
                       ProgressMeter* meter, RecoveryRun* run);

#endif
