/*
 * Finds or creates the single device record for a disk kernel name. It caches the record in the
 * group's map, so later partitions of the same disk join it.
 */
#include "cdr/device_group.h"

#include "cdr/block_device_sysfs.h"
#include "cdr/relumo_service.h"

sPodDir* DeviceForDisk(DeviceGroup* group, const std::string& disk) {
  auto known = group->devices.find(disk);
  if (known != group->devices.end()) return known->second;
  sPodDir* device = NewPodDir(group->root, disk.c_str());
  if (device == nullptr) return nullptr;
  device->dir = PodStrdup("/dev/");
  device->path = PodStrdup(("/dev/" + disk).c_str());
  // A failed string copy frees the half-built record before it is linked to the root or cached.
  if (device->name == nullptr || device->dir == nullptr || device->path == nullptr) {
    FreeDeviceList(device);
    return nullptr;
  }
  device->is_removable = IsDiskRemovable(disk) ? 1 : 0;
  AppendPodDir(group->root, device);
  group->devices[disk] = device;
  return device;
}
