#ifndef RELUMO_CDR_DEVICE_GROUP_H
#define RELUMO_CDR_DEVICE_GROUP_H

#include <map>
#include <set>
#include <string>

#include <sys/types.h>

#include "cdr/pod_record.h"

// Gathers partitions under their disk while one listing is built.
struct DeviceGroup {
  sPodDir* root;
  std::map<std::string, sPodDir*> devices;  // by the disk's kernel name
  std::set<dev_t> listed;                   // block devices that have a partition record
};

// The device record of a disk, appended to the root the first time it is asked for,
// so devices keep the order in which their first partition appeared. Null when
// memory is exhausted.
sPodDir* DeviceForDisk(DeviceGroup* group, const std::string& disk);

#endif
