/*
 * Runs the scan command from start to end. RunScan refuses an output folder on the source medium,
 * checks the source, and creates the output folder. It then asks the recovery service for a device
 * and partition tree and, with the interrupt handler installed, calls scan_and_report. That
 * function scans with standard output diverted, prints the summary, recovers files when an output
 * folder was given, and prints any JSON report last so that it can include what recovery wrote.
 * The tree and the service are freed at the end.
 */
#include "cli/scan_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cdr/relumo_service.h"
#include "cli/exit_status.h"
#include "cli/interrupts.h"
#include "cli/make_directories.h"
#include "cli/output_on_medium.h"
#include "cli/progress_meter.h"
#include "cli/recover_found_files.h"
#include "cli/scan_report.h"
#include "cli/stdout_diversion.h"

struct ScanProgress {
  ProgressMeter* meter;
  uint64_t files;
  uint64_t done;
  uint64_t total;
  bool stopped;  // the callback asked the engine to stop
};

// The engine calls this with a file for each find and with null for a progress report. Any Ctrl-C
// press makes it return -2, asking the engine to stop.
static int scan_progress(uint64_t total, uint64_t done, sPodFile* file, void* userdata) {
  ScanProgress* p = static_cast<ScanProgress*>(userdata);
  if (file != nullptr) {
    p->files++;
  } else {
    p->done = done;
    p->total = total;
    p->meter->Update(done, total, p->files);
  }
  if (InterruptCount() == 0) return 0;
  p->stopped = true;
  return -2;
}

// A clear message now rather than an empty result after the scan.
static bool check_source(const std::string& source) {
  // Only regular files and block devices are accepted; opening read-only confirms permission, and
  // the descriptor is closed at once.
  struct stat st;
  if (stat(source.c_str(), &st) != 0) {
    fprintf(stderr, "relumo: %s: %s\n", source.c_str(), strerror(errno));
    return false;
  }
  if (!S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode)) {
    fprintf(stderr, "relumo: %s: not an image file or a block device\n", source.c_str());
    return false;
  }
  int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fprintf(stderr, "relumo: cannot read %s: %s\n", source.c_str(), strerror(errno));
    return false;
  }
  close(fd);
  return true;
}

// False when the engine failed; *stopped when Ctrl-C ended the scan early.
static bool scan(RelumoService* service, sPodDir* partition, const ScanOptions& options,
                 bool* stopped) {
  bool terminal = isatty(STDERR_FILENO) != 0;
  ProgressMeter meter("Scanning", stderr, terminal);
  // The total starts as the partition size, so a scan stopped before any progress report still has
  // a total.
  ScanProgress progress = {&meter, 0, 0, partition->size, false};
  int result;
  {
    StdoutDiversion diversion;
    result = service->SearchRecoveryFileList(service, partition, options.type, scan_progress,
                                             &progress);
  }
  *stopped = progress.stopped;
  // A completed scan shows the whole partition as done even when the last report fell short of it;
  // a stopped scan shows its last position.
  meter.Finish(*stopped ? progress.done : partition->size, partition->size, progress.files);
  if (result != 0)
    fprintf(stderr, "relumo: the scan of %s failed (%d)\n", options.source.c_str(), result);
  return result == 0;
}

static int recover(const sPodDir* partition, const ScanOptions& options, RecoveryRun* run) {
  ProgressMeter meter("Recovering", stderr, isatty(STDERR_FILENO) != 0);
  RecoverFoundFiles(partition, options.out_dir, &meter, run);
  if (!options.json) PrintRecoverySummary(stdout, options.out_dir, *run);
  // Any failed, incomplete or stopped copy makes the exit status a failure.
  return run->failures > 0 || run->incomplete > 0 || run->stopped ? kExitFailure : kExitOk;
}

static int scan_and_report(RelumoService* service, sPodDir* partition, const ScanOptions& options) {
  bool stopped = false;
  if (!scan(service, partition, options, &stopped)) return kExitFailure;
  if (!options.json) PrintScanSummary(stdout, options, partition, stopped);
  // A stopped scan is a failure, but recovery still runs over what was found.
  int status = stopped ? kExitFailure : kExitOk;
  RecoveryRun run;
  if (!options.out_dir.empty()) {
    int copied = recover(partition, options, &run);
    if (copied != kExitOk) status = copied;
  }
  // The run is passed as null when nothing was to be copied, so every file's "path" comes out
  // null.
  if (options.json)
    PrintJsonReport(stdout, options, partition, stopped, options.out_dir.empty() ? nullptr : &run);
  return status;
}

int RunScan(const ScanOptions& options) {
  // This check comes before MakeDirectories, so no folder is created on the medium being scanned.
  if (!options.out_dir.empty()) {
    std::string reason = OutputOnMediumReason(options.source, options.out_dir);
    if (!reason.empty()) {
      fprintf(stderr,
              "relumo: refusing to write into %s: %s; writing there would overwrite the files "
              "being recovered. Choose a folder on another drive.\n",
              options.out_dir.c_str(), reason.c_str());
      return kExitUsage;
    }
  }
  if (!check_source(options.source)) return kExitFailure;
  if (!options.out_dir.empty() && !MakeDirectories(options.out_dir)) {
    fprintf(stderr, "relumo: cannot create %s: %s\n", options.out_dir.c_str(), strerror(errno));
    return kExitFailure;
  }
  RelumoService* service = CreateRelumoService();
  // Each step runs only when the step before it succeeded.
  sPodDir* root = service != nullptr ? NewPodDir(nullptr, "root") : nullptr;
  sPodDir* device = root != nullptr ? service->AddDeviceAndPartition(root, options.source.c_str())
                                    : nullptr;
  int status = kExitFailure;
  // The device's first child is taken as the partition to scan; a null scan_holder means it could
  // not be opened.
  if (device == nullptr || device->first_child->scan_holder == nullptr)
    fprintf(stderr, "relumo: cannot read %s\n", options.source.c_str());
  else {
    InstallInterruptHandler();
    status = scan_and_report(service, device->first_child, options);
  }
  if (service != nullptr) service->FreeDeviceList(root);
  FreeRelumoService(service);
  return status;
}
