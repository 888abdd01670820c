#ifndef RELUMO_BRIDGE_FIND_PARTITION_H
#define RELUMO_BRIDGE_FIND_PARTITION_H

#include "cdr/pod_record.h"

// The first partition, devices and partitions in list order, whose path equals `path`.
sPodDir* FindPartition(sPodDir* root, const char* path);
// True when `dir` is `root` or lies below it.
bool TreeContains(const sPodDir* root, const sPodDir* dir);

#endif
