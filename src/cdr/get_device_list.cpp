/*
 * Builds the device listing under a new root. Mounted block devices come first, in mount-table
 * order, then the partitions and disks the table left out. The service also keeps the root.
 */
#include <cerrno>
#include <cstdio>
#include <vector>

#include "cdr/device_group.h"
#include "cdr/mount_table.h"
#include "cdr/mounted_volumes.h"
#include "cdr/relumo_service.h"
#include "cdr/unmounted_devices.h"

sPodDir* GetDeviceList(RelumoService* service, RecoveryType) {
  std::vector<MountEntry> mounts;
  bool read = ReadMountTable(kMountTablePath, &mounts);
  if (!read || mounts.empty()) {
    // An empty table sets errno to ENOENT, so perror prints a reason.
    if (read) errno = ENOENT;
    perror("GetDeviceList failed");
    return nullptr;
  }
  sPodDir* root = NewPodDir(nullptr, "root");
  if (root == nullptr) return nullptr;
  DeviceGroup group;
  group.root = root;
  ListMountedVolumes(&group, mounts);
  ListUnmountedDevices(&group);
  if (service != nullptr) service->device_list = root;
  return root;
}
