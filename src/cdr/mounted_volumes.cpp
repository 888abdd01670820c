/*
 * Turns mount-table entries into partition records under their parent disk. An entry is kept only
 * if its source stats as a block device that sysfs calls listable. Sizes come from statvfs on the
 * mount point, and the name comes from the volume label or else the mount point's last component.
 * The device number goes into the listed set, so later entries and the unmounted pass skip it.
 */
#include "cdr/mounted_volumes.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "cdr/block_device_sysfs.h"
#include "cdr/kv_case.h"
#include "cdr/partition_record.h"
#include "cdr/volume_probe.h"

std::string FileSystemTypeName(const std::string& mount_type) {
  std::string name = mount_type;
  KVToUpper(&name[0]);
  return name == "HFSPLUS" ? "HFS+" : name;
}

static std::string last_component(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path ending in a slash has an empty last component, so the whole path is used instead: mount
  // point "/" names the volume "/".
  return last.empty() ? path : last;
}

static std::string volume_name(const MountEntry& entry) {
  VolumeProbe probe;
  if (ProbeVolume(entry.source.c_str(), &probe) && !probe.label.empty()) return probe.label;
  return last_component(entry.mount_point);
}

static void list_mount(DeviceGroup* group, const MountEntry& entry) {
  struct stat st;
  if (stat(entry.source.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) return;
  if (group->listed.count(st.st_rdev) != 0) return;
  std::string name = BlockDeviceName(st.st_rdev);
  if (name.empty()) name = last_component(entry.source);
  if (!IsListableBlockDevice(name)) return;
  struct statvfs vfs;
  if (statvfs(entry.mount_point.c_str(), &vfs) != 0) return;
  std::string disk = ParentDiskName(name);
  sPodDir* device = DeviceForDisk(group, disk);
  if (device == nullptr) return;
  PartitionFacts facts;
  facts.path = entry.source;
  facts.name = volume_name(entry);
  facts.dir = entry.mount_point;
  facts.file_type_name = FileSystemTypeName(entry.type);
  // Total bytes are fragment size times block count, e.g. 4096 × 1000 gives 4096000.
  facts.size = static_cast<uint64_t>(vfs.f_frsize) * vfs.f_blocks;
  facts.free_size = static_cast<uint64_t>(vfs.f_frsize) * vfs.f_bfree;
  facts.block_size = vfs.f_frsize;
  facts.is_removable = device->is_removable;
  facts.is_readonly = (vfs.f_flag & ST_RDONLY) != 0 ? 1 : 0;
  // A device is marked listed only once its record exists, so a failed append leaves it to be
  // tried again.
  if (AppendPartition(device, facts) != nullptr) group->listed.insert(st.st_rdev);
}

void ListMountedVolumes(DeviceGroup* group, const std::vector<MountEntry>& entries) {
  for (const MountEntry& entry : entries) list_mount(group, entry);
}
