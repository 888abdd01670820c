#ifndef RELUMO_CDR_MOUNT_TABLE_H
#define RELUMO_CDR_MOUNT_TABLE_H

#include <string>
#include <vector>

struct MountEntry {
  std::string source;       // mounted-from name, "/dev/sdb1" for a block device
  std::string mount_point;
  std::string type;         // file-system type as the kernel names it, "vfat"
};

static const char kMountTablePath[] = "/proc/self/mounts";

// Reads a mount table in the order of its lines; false (errno set) when it cannot
// be opened.
bool ReadMountTable(const char* path, std::vector<MountEntry>* entries);

#endif
