#include "cdr/image_partition.h"
#include "cdr/open_medium.h"
#include "cdr/relumo_service.h"

sPodDir* AddDeviceAndPartition(sPodDir* root, const char* image_path) {
  if (root == nullptr || image_path == nullptr) return nullptr;
  // An image that cannot be opened is still listed, with size 0 and no handles.
  FILE* scan_holder = OpenMediumForReading(image_path);
  FILE* partition_holder = OpenMediumForReading(image_path);
  return AddImagePartition(root, image_path, scan_holder, partition_holder);
}
