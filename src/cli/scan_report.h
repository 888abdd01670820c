#ifndef RELUMO_CLI_SCAN_REPORT_H
#define RELUMO_CLI_SCAN_REPORT_H

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cdr/pod_record.h"
#include "cli/recover_found_files.h"
#include "cli/scan_options.h"

// Files found per type folder name, in the order the folders first appear; folders
// that share a name are counted together, empty ones left out.
std::vector<std::pair<std::string, size_t>> FolderCounts(const sPodDir* partition);

void PrintScanSummary(FILE* out, const ScanOptions& options, const sPodDir* partition,
                      bool stopped);
void PrintRecoverySummary(FILE* out, const std::string& out_dir, const RecoveryRun& run);

// One JSON object: what was scanned, the counts, and every found file with where it
// was written (null when it was not).
void PrintJsonReport(FILE* out, const ScanOptions& options, const sPodDir* partition,
                     bool stopped, const RecoveryRun* run);

#endif
