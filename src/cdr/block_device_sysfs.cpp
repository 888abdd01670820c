/*
 * Answers questions about Linux block devices by reading /sys/class/block and /sys/dev/block.
 * Names must pass plain_name before they are joined into a sysfs path, and attributes are read as
 * a single trimmed line. Symlinks are resolved to find a partition's disk, a USB bus or a device
 * number's name. A query returns an empty string, 0, false or an empty list when sysfs gives no
 * answer.
 */
#include "cdr/block_device_sysfs.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

static const char kClassBlock[] = "/sys/class/block/";

static std::string attribute_path(const std::string& name, const char* attribute) {
  return kClassBlock + name + "/" + attribute;
}

static std::string read_line(const std::string& path) {
  // The "e" mode flag opens the file close-on-exec.
  FILE* f = fopen(path.c_str(), "re");
  if (f == nullptr) return "";
  char line[PATH_MAX];
  // Only the first line is kept, up to PATH_MAX - 1 bytes; a missing or empty file gives "".
  std::string text = fgets(line, sizeof line, f) != nullptr ? line : "";
  fclose(f);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

static bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

static std::string base_name(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

static bool starts_with(const std::string& s, const char* prefix) {
  return s.compare(0, strlen(prefix), prefix) == 0;
}

// Kernel names never hold a slash; refusing one keeps a name inside /sys/class/block.
static bool plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string BlockDeviceName(dev_t device) {
  char link[64];
  // Device 8:17 gives /sys/dev/block/8:17, and the last component of that link's target is the
  // kernel name.
  snprintf(link, sizeof link, "/sys/dev/block/%u:%u", major(device), minor(device));
  char target[PATH_MAX];
  // readlink does not terminate its output, so one byte is held back for the terminator.
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return "";
  target[n] = '\0';
  return base_name(target);
}

dev_t BlockDeviceNumber(const std::string& name) {
  if (!plain_name(name)) return 0;
  unsigned major_number = 0;
  unsigned minor_number = 0;
  std::string text = read_line(attribute_path(name, "dev"));
  // The dev attribute reads major:minor, such as "8:17"; any other text gives 0.
  if (sscanf(text.c_str(), "%u:%u", &major_number, &minor_number) != 2) return 0;
  return makedev(major_number, minor_number);
}

std::vector<std::string> SysfsBlockDevices() {
  std::vector<std::string> names;
  DIR* dir = opendir(kClassBlock);
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    // Entries starting with a dot are skipped, and sorting gives a stable order.
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool IsPartition(const std::string& name) {
  return plain_name(name) && exists(attribute_path(name, "partition"));
}

std::string ParentDiskName(const std::string& name) {
  if (!IsPartition(name)) return name;
  char resolved[PATH_MAX];
  // A partition's entry resolves into its disk's folder, so the parent folder's name is the disk:
  // .../block/sda/sda1 gives sda.
  if (realpath((kClassBlock + name).c_str(), resolved) == nullptr) return name;
  std::string device_folder = resolved;
  size_t slash = device_folder.find_last_of('/');
  return slash == std::string::npos ? name : base_name(device_folder.substr(0, slash));
}

bool IsDiskRemovable(const std::string& disk) {
  if (!plain_name(disk)) return false;
  // Removable when the flag is set, the name is an mmcblk one, or the resolved path passes through
  // a USB node.
  if (read_line(attribute_path(disk, "removable")) == "1") return true;
  if (starts_with(disk, "mmcblk")) return true;
  char resolved[PATH_MAX];
  if (realpath((kClassBlock + disk).c_str(), resolved) == nullptr) return false;
  return strstr(resolved, "/usb") != nullptr;
}

bool IsReadOnlyBlockDevice(const std::string& name) {
  return plain_name(name) && read_line(attribute_path(name, "ro")) == "1";
}

std::string LoopBackingFile(const std::string& name) {
  if (!plain_name(name) || !starts_with(name, "loop")) return "";
  return read_line(attribute_path(name, "loop/backing_file"));
}

bool IsListableBlockDevice(const std::string& name) {
  if (!plain_name(name)) return false;
  if (starts_with(name, "ram") || starts_with(name, "zram")) return false;
  // A loop partition is judged by its loop disk, and it is listed only while that disk has a
  // backing file.
  if (starts_with(name, "loop")) return !LoopBackingFile(ParentDiskName(name)).empty();
  return true;
}

static void collect_underlying(const std::string& name, int depth,
                               std::vector<std::string>* out) {
  std::vector<std::string> below;
  // Past depth 16 the slaves folder is no longer opened, so a cycle in the links cannot recurse
  // without end.
  DIR* dir = depth < 16 ? opendir(attribute_path(name, "slaves").c_str()) : nullptr;
  if (dir != nullptr) {
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') below.push_back(entry->d_name);
    }
    closedir(dir);
  }
  if (below.empty()) {
    // A device with no slaves, or one met at the depth limit, is a leaf, and it is added once even
    // when several paths reach it.
    if (std::find(out->begin(), out->end(), name) == out->end()) out->push_back(name);
    return;
  }
  // Each device below is followed down to the leaves of the stack.
  for (const std::string& b : below) collect_underlying(b, depth + 1, out);
}

std::vector<std::string> UnderlyingDevices(const std::string& name) {
  std::vector<std::string> out;
  if (plain_name(name)) collect_underlying(name, 0, &out);
  return out;
}
