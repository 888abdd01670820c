/*
 * Adds block devices the mount table did not cover, in two passes over the sysfs names. The first
 * pass adds each unlisted partition under its parent disk. The second adds a whole disk as its own
 * partition only when none of its partitions got listed. A candidate must open as the block device
 * sysfs numbers and report a nonzero size.
 */
#include "cdr/unmounted_devices.h"

#include <sys/stat.h>

#include "cdr/block_device_geometry.h"
#include "cdr/block_device_sysfs.h"
#include "cdr/kv_case.h"
#include "cdr/open_medium.h"
#include "cdr/partition_record.h"
#include "cdr/volume_probe.h"

struct Measure {
  uint64_t size;
  uint64_t sector;
};

// The node in /dev must be the very device sysfs names, and it must be readable.
static bool measure(const std::string& path, dev_t device, Measure* m) {
  FILE* f = OpenMediumForReading(path.c_str());
  if (f == nullptr) return false;
  struct stat st;
  bool same = fstat(fileno(f), &st) == 0 && S_ISBLK(st.st_mode) && st.st_rdev == device;
  // A node that is not the expected block device gets size 0, which makes measure fail.
  m->size = same ? BlockDeviceSize(fileno(f)) : 0;
  m->sector = BlockDeviceSectorSize(fileno(f));
  fclose(f);
  return m->size > 0;
}

static std::string type_name(const std::string& probed) {
  if (probed.empty()) return "UNKNOW";
  std::string name = probed;
  KVToUpper(&name[0]);
  return name;
}

static void list_device(DeviceGroup* group, const std::string& name, const std::string& disk) {
  dev_t device_number = BlockDeviceNumber(name);
  if (device_number == 0 || group->listed.count(device_number) != 0) return;
  std::string path = "/dev/" + name;
  Measure m;
  if (!measure(path, device_number, &m)) return;
  VolumeProbe probe;
  // The probe result is not checked: an unprobed device keeps an empty label and type, so it is
  // named by its kernel name and typed "UNKNOW".
  ProbeVolume(path.c_str(), &probe);
  sPodDir* device = DeviceForDisk(group, disk);
  if (device == nullptr) return;
  PartitionFacts facts;
  facts.path = path;
  facts.name = probe.label.empty() ? name : probe.label;
  facts.dir = "";
  facts.file_type_name = type_name(probe.type);
  facts.size = m.size;
  facts.free_size = 0;
  facts.block_size = m.sector;
  facts.is_removable = device->is_removable;
  facts.is_readonly = IsReadOnlyBlockDevice(name) ? 1 : 0;
  if (AppendPartition(device, facts) != nullptr) group->listed.insert(device_number);
}

static bool carries_listed_partition(const DeviceGroup* group, const std::string& disk) {
  auto known = group->devices.find(disk);
  return known != group->devices.end() && known->second->first_child != nullptr;
}

void ListUnmountedDevices(DeviceGroup* group) {
  std::vector<std::string> names = SysfsBlockDevices();
  for (const std::string& name : names) {
    if (IsPartition(name) && IsListableBlockDevice(name))
      list_device(group, name, ParentDiskName(name));
  }
  for (const std::string& name : names) {
    if (IsPartition(name) || !IsListableBlockDevice(name)) continue;
    // Partitions are tried first, so a disk with any listed partition from either pass is not
    // listed whole.
    if (!carries_listed_partition(group, name)) list_device(group, name, name);
  }
}
