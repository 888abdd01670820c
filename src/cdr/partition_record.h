#ifndef RELUMO_CDR_PARTITION_RECORD_H
#define RELUMO_CDR_PARTITION_RECORD_H

#include <cstdint>
#include <string>

#include "cdr/pod_record.h"

struct PartitionFacts {
  std::string path;
  std::string name;
  std::string dir;
  std::string file_type_name;
  uint64_t size;
  uint64_t free_size;
  uint64_t block_size;
  int is_removable;
  int is_readonly;
};

// Appends a partition with two read handles on its path (either null when the open
// fails). Null when memory is exhausted.
sPodDir* AppendPartition(sPodDir* device, const PartitionFacts& facts);

#endif
