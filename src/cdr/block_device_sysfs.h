#ifndef RELUMO_CDR_BLOCK_DEVICE_SYSFS_H
#define RELUMO_CDR_BLOCK_DEVICE_SYSFS_H

#include <string>
#include <vector>

#include <sys/types.h>

// What the kernel's /sys/class/block says about block devices, by kernel name ("sdb1").

// The kernel name of a block device number; empty when the kernel knows none.
std::string BlockDeviceName(dev_t device);
// The device number sysfs gives for a kernel name; 0 when there is none.
dev_t BlockDeviceNumber(const std::string& name);
// Every block device the kernel has, sorted by name.
std::vector<std::string> SysfsBlockDevices();
bool IsPartition(const std::string& name);
// The disk a partition lies on; a whole disk is its own disk.
std::string ParentDiskName(const std::string& name);
// The medium can be ejected or pulled out: flagged removable, or on a USB or MMC/SD bus.
bool IsDiskRemovable(const std::string& disk);
bool IsReadOnlyBlockDevice(const std::string& name);
// Not a RAM disk, not compressed swap, not an unattached loop device.
bool IsListableBlockDevice(const std::string& name);
// The file a loop device reads; empty for anything else.
std::string LoopBackingFile(const std::string& name);
// The devices at the bottom of a stack (device mapper, RAID): the device itself
// when nothing lies below it.
std::vector<std::string> UnderlyingDevices(const std::string& name);

#endif
