/*
 * Reads a device's file-system label and type with libblkid superblock probing. A device that
 * opens but holds no recognised signature still returns true, with both fields empty.
 */
#include "cdr/volume_probe.h"

#include <blkid/blkid.h>
#include <fcntl.h>
#include <unistd.h>

static std::string lookup(blkid_probe probe, const char* key) {
  const char* value = nullptr;
  if (blkid_probe_lookup_value(probe, key, &value, nullptr) != 0 || value == nullptr) return "";
  return value;
}

bool ProbeVolume(const char* path, VolumeProbe* result) {
  *result = VolumeProbe();
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  blkid_probe probe = blkid_new_probe();
  bool ok = probe != nullptr && blkid_probe_set_device(probe, fd, 0, 0) == 0;
  if (ok) {
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE);
    // Safe probing gives no result when signatures conflict, leaving both fields empty rather than
    // picking one.
    if (blkid_do_safeprobe(probe) == 0) {
      result->label = lookup(probe, "LABEL");
      result->type = lookup(probe, "TYPE");
    }
  }
  if (probe != nullptr) blkid_free_probe(probe);
  close(fd);
  return ok;
}
