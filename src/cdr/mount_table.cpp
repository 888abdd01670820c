/*
 * Reads each mount table line with the reentrant getmntent_r into owned strings, appended after
 * whatever entries already holds.
 */
#include "cdr/mount_table.h"

#include <cstdio>

#include <mntent.h>

bool ReadMountTable(const char* path, std::vector<MountEntry>* entries) {
  FILE* table = setmntent(path, "re");
  if (table == nullptr) return false;
  mntent entry;
  char buffer[4096];
  while (getmntent_r(table, &entry, buffer, sizeof buffer) != nullptr)
    entries->push_back({entry.mnt_fsname, entry.mnt_dir, entry.mnt_type});
  endmntent(table);
  return true;
}
