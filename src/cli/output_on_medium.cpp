/*
 * Decides whether an output folder would land on the medium a scan reads. OutputOnMediumReason
 * stats the source, then collects the block devices behind the nearest existing folder of out_dir,
 * taken both from that folder's own device number and from the innermost mount in the mount table,
 * and expands each to the devices at the bottom of its stacking. A block-device source is matched
 * against those leaves, with a partition and its disk counted as one medium. An image file is
 * matched by device and inode against each leaf's loop backing file. The result is a sentence for
 * the caller's error message, or empty.
 */
#include "cli/output_on_medium.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "cdr/block_device_sysfs.h"
#include "cdr/mount_table.h"

// The folder itself when it exists, else the nearest folder above it that does.
static std::string existing_ancestor(const std::string& out_dir) {
  // A relative path is made absolute first, so that cutting at slashes climbs through real parent
  // folders; if the working folder cannot be read, the root is the answer.
  std::string path = out_dir;
  if (path.empty() || path[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return "/";
    path = std::string(cwd) + "/" + path;
  }
  struct stat st;
  // One trailing component is dropped per failed stat, so "/mnt/usb/new/sub" becomes
  // "/mnt/usb/new" and then "/mnt/usb" once a folder exists; reaching the first slash yields "/".
  while (stat(path.c_str(), &st) != 0) {
    size_t slash = path.find_last_of('/');
    if (slash == 0 || slash == std::string::npos) return "/";
    path.erase(slash);
  }
  char resolved[PATH_MAX];
  // Symlinks are resolved so the mount-point comparison sees the real location; if realpath fails,
  // the unresolved folder is kept.
  return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// True when path is the mount point or lies below it; checking the next character for '/' stops
// "/mnt/usb" from matching "/mnt/usb2". The root holds every path.
static bool under_mount_point(const std::string& path, const std::string& mount_point) {
  if (mount_point == "/") return true;
  return path.compare(0, mount_point.size(), mount_point) == 0 &&
         (path.size() == mount_point.size() || path[mount_point.size()] == '/');
}

// The block device behind the innermost mount holding path: file systems such as
// btrfs give their files a device number of their own.
static std::string mount_device(const std::string& path) {
  std::vector<MountEntry> mounts;
  if (!ReadMountTable(kMountTablePath, &mounts)) return "";
  std::string device;
  size_t best = 0;
  // The longest matching mount point wins; equal lengths are not skipped, so a later table line
  // for the same point replaces an earlier one.
  for (const MountEntry& m : mounts) {
    if (!under_mount_point(path, m.mount_point) || m.mount_point.size() < best) continue;
    struct stat st;
    bool block = stat(m.source.c_str(), &st) == 0 && S_ISBLK(st.st_mode);
    best = m.mount_point.size();
    // A winning mount whose source is not a block device clears the answer, so a file system
    // without a backing device over a disk folder gives no name.
    device = block ? BlockDeviceName(st.st_rdev) : "";
  }
  return device;
}

// The block devices a write into out_dir lands on, at the bottom of any stacking.
static std::vector<std::string> output_devices(const std::string& out_dir) {
  std::string folder = existing_ancestor(out_dir);
  std::vector<std::string> names;
  struct stat st;
  // Major number 0 marks an anonymous device number, which has no block device to name.
  if (stat(folder.c_str(), &st) == 0 && major(st.st_dev) != 0) {
    std::string name = BlockDeviceName(st.st_dev);
    if (!name.empty()) names.push_back(name);
  }
  std::string mounted = mount_device(folder);
  if (!mounted.empty()) names.push_back(mounted);
  std::vector<std::string> leaves;
  for (const std::string& name : names) {
    for (const std::string& leaf : UnderlyingDevices(name)) leaves.push_back(leaf);
  }
  return leaves;
}

static bool same_medium(const std::string& a, const std::string& b) {
  // Two names are also one medium when one is the other's parent disk, e.g. "sdb1" and "sdb".
  return a == b || ParentDiskName(a) == b || ParentDiskName(b) == a;
}

static bool device_overlaps(const std::string& source_name, const std::vector<std::string>& out) {
  for (const std::string& s : UnderlyingDevices(source_name)) {
    for (const std::string& o : out)
      if (same_medium(s, o)) return true;
  }
  return false;
}

// Removes a trailing " (deleted)" marker so the rest can be stat-ed as a path; a string no longer
// than the marker is returned as it is.
static std::string strip_deleted(std::string path) {
  static const std::string kDeleted = " (deleted)";
  if (path.size() > kDeleted.size() &&
      path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
    path.erase(path.size() - kDeleted.size());
  return path;
}

// Compares by device and inode, so different paths to the same image still match. The parent disk
// name is used for the loop lookup, so a partition such as "loop0p1" still finds its loop device,
// but the leaf name itself is returned.
static std::string image_loop_device(const struct stat& image, const std::vector<std::string>& out) {
  for (const std::string& o : out) {
    std::string backing = strip_deleted(LoopBackingFile(ParentDiskName(o)));
    struct stat st;
    if (backing.empty() || stat(backing.c_str(), &st) != 0) continue;
    if (st.st_dev == image.st_dev && st.st_ino == image.st_ino) return o;
  }
  return "";
}

std::string OutputOnMediumReason(const std::string& source, const std::string& out_dir) {
  struct stat st;
  // A source that cannot be stat-ed gives no reason here; reporting it is left to the caller.
  if (stat(source.c_str(), &st) != 0) return "";
  std::vector<std::string> out = output_devices(out_dir);
  // A block device is compared by medium; any other source is treated as an image file and checked
  // through loop devices.
  if (S_ISBLK(st.st_mode)) {
    std::string name = BlockDeviceName(st.st_rdev);
    if (!name.empty() && device_overlaps(name, out))
      return out_dir + " is on " + source + ", the medium being scanned";
    return "";
  }
  std::string loop = image_loop_device(st, out);
  if (!loop.empty())
    return out_dir + " is inside the file system of " + source + " (mounted from /dev/" + loop +
           ")";
  return "";
}
