/*
 * Creates a partition record under a device from collected facts. It copies the strings and opens
 * the path twice, giving the record two separate read streams.
 */
#include "cdr/partition_record.h"

#include "cdr/open_medium.h"
#include "cdr/relumo_service.h"

sPodDir* AppendPartition(sPodDir* device, const PartitionFacts& facts) {
  sPodDir* partition = NewPodDir(device, facts.name.c_str());
  if (partition == nullptr) return nullptr;
  partition->path = PodStrdup(facts.path.c_str());
  partition->dir = PodStrdup(facts.dir.c_str());
  partition->file_type_name = PodStrdup(facts.file_type_name.c_str());
  if (partition->name == nullptr || partition->path == nullptr || partition->dir == nullptr ||
      partition->file_type_name == nullptr) {
    FreeDeviceList(partition);
    return nullptr;
  }
  partition->size = facts.size;
  partition->free_size = facts.free_size;
  partition->block_size = facts.block_size;
  partition->is_removable = facts.is_removable;
  partition->is_readonly = facts.is_readonly;
  // A failed open is not an error here: the record keeps a null handle, and the device table shows
  // a null scan handle as unreadable.
  partition->scan_holder = OpenMediumForReading(partition->path);
  partition->partition_holder = OpenMediumForReading(partition->path);
  AppendPodDir(device, partition);
  return partition;
}
