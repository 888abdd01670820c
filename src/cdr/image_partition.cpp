/*
 * Wraps a disk image as a device record named after the image's last path component, holding one
 * partition. That partition's path and dir are the image path, it is marked removable and
 * read-only with 512-byte blocks, and it takes the caller's two handles. Its size is the length of
 * the scan handle, or of the partition handle when the scan handle is null.
 */
#include "cdr/image_partition.h"

#include <cstring>

#include "cdr/relumo_service.h"

static const char* last_component(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// Finds the length by seeking to the end, then rewinds so later reads start at byte 0. A null
// stream or a failed seek gives 0.
static uint64_t stream_length(FILE* f) {
  if (f == nullptr || fseeko(f, 0, SEEK_END) != 0) return 0;
  off_t end = ftello(f);
  fseeko(f, 0, SEEK_SET);
  return end > 0 ? static_cast<uint64_t>(end) : 0;
}

static void close_holders(FILE* scan_holder, FILE* partition_holder) {
  if (scan_holder != nullptr) fclose(scan_holder);
  if (partition_holder != nullptr) fclose(partition_holder);
}

static sPodDir* new_image_partition(sPodDir* device, const char* image_path) {
  sPodDir* partition = NewPodDir(device, device->name);
  if (partition == nullptr) return nullptr;
  partition->path = PodStrdup(image_path);
  partition->dir = PodStrdup(image_path);
  partition->file_type_name = PodStrdup("UNKNOW");
  partition->is_removable = 1;
  partition->is_readonly = 1;
  partition->block_size = 512;
  if (partition->name != nullptr && partition->path != nullptr && partition->dir != nullptr &&
      partition->file_type_name != nullptr)
    return partition;
  FreeDeviceList(partition);
  return nullptr;
}

sPodDir* AddImagePartition(sPodDir* root, const char* image_path, FILE* scan_holder,
                           FILE* partition_holder) {
  // The handles are closed on every failure path, so the caller never closes them after this call.
  if (root == nullptr || image_path == nullptr) {
    close_holders(scan_holder, partition_holder);
    return nullptr;
  }
  sPodDir* device = NewPodDir(root, last_component(image_path));
  if (device != nullptr) device->path = PodStrdup(image_path);
  sPodDir* partition = device != nullptr && device->name != nullptr && device->path != nullptr
                           ? new_image_partition(device, image_path)
                           : nullptr;
  if (partition == nullptr) {
    FreeDeviceList(device);
    close_holders(scan_holder, partition_holder);
    return nullptr;
  }
  device->is_removable = 1;
  partition->size = stream_length(scan_holder != nullptr ? scan_holder : partition_holder);
  partition->scan_holder = scan_holder;
  partition->partition_holder = partition_holder;
  // Nothing is linked to the root until every allocation has succeeded, so a failure leaves the
  // root unchanged.
  AppendPodDir(root, device);
  AppendPodDir(device, partition);
  return device;
}
