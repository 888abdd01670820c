/*
 * Opens the output path for writing, truncating it, and copies one found file into it. An output
 * that cannot be opened still returns 1; only missing arguments give 0.
 */
#include "cdr/copy_pod_file.h"
#include "cdr/relumo_service.h"

int RecoveryFile(RelumoService*, sPodFile* file, const char* out_path, FILE* partition_holder,
                 ScanFunc scan_func, void* userdata) {
  if (file == nullptr || out_path == nullptr || partition_holder == nullptr || scan_func == nullptr)
    return 0;
  FILE* out = fopen(out_path, "wbe");
  if (out == nullptr) return 1;
  CopyPodFile(file, out, partition_holder, scan_func, userdata);
  fclose(out);
  return 1;
}
