#include "cdr/copy_pod_file.h"

#include <sys/types.h>

static const uint64_t kSector = 512;
static const size_t kCopyBlock = 1024;

// The medium is only read from sector boundaries: the bytes before the file in its
// first sector are read and dropped. False when the file's start cannot be reached.
static bool position_at(FILE* medium, uint64_t offset, unsigned char* scratch) {
  uint64_t aligned = offset - offset % kSector;
  if (aligned > static_cast<uint64_t>(INT64_MAX)) return false;
  if (fseeko(medium, static_cast<off_t>(aligned), SEEK_SET) != 0) return false;
  size_t lead = static_cast<size_t>(offset % kSector);
  return lead == 0 || fread(scratch, 1, lead, medium) == lead;
}

int CopyPodFile(sPodFile* file, FILE* out, FILE* partition_holder, ScanFunc scan_func,
                void* userdata) {
  if (file == nullptr || out == nullptr || partition_holder == nullptr || scan_func == nullptr)
    return 0;
  unsigned char buffer[kCopyBlock];
  if (!position_at(partition_holder, file->offset, buffer)) return 1;
  uint64_t remaining = file->size;
  while (remaining > 0) {
    if (scan_func(file->size, remaining, file, userdata) == -2) break;
    size_t want = remaining < kCopyBlock ? static_cast<size_t>(remaining) : kCopyBlock;
    size_t got = fread(buffer, 1, want, partition_holder);
    if (got == 0) break;
    fwrite(buffer, 1, got, out);
    remaining -= got;
  }
  return 1;
}
