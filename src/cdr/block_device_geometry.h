#ifndef RELUMO_CDR_BLOCK_DEVICE_GEOMETRY_H
#define RELUMO_CDR_BLOCK_DEVICE_GEOMETRY_H

#include <cstdint>

// Size in bytes of an open block device; 0 when the kernel does not tell.
uint64_t BlockDeviceSize(int fd);
// Logical sector size of an open block device; 512 when the kernel does not tell.
uint64_t BlockDeviceSectorSize(int fd);

#endif
