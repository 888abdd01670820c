#ifndef RELUMO_CDR_MOUNTED_VOLUMES_H
#define RELUMO_CDR_MOUNTED_VOLUMES_H

#include <string>
#include <vector>

#include "cdr/device_group.h"
#include "cdr/mount_table.h"

// A mount table's type name as the listing shows it: upper case, "HFS+" for HFS Plus.
std::string FileSystemTypeName(const std::string& mount_type);

// One partition per block device mounted in the table, in table order; a device
// mounted more than once is listed at its first mount.
void ListMountedVolumes(DeviceGroup* group, const std::vector<MountEntry>& entries);

#endif
