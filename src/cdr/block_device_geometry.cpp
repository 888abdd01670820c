/*
 * Asks the Linux kernel, through block-device ioctls, for an open device's size and logical sector
 * size, falling back to 0 and 512.
 */
#include "cdr/block_device_geometry.h"

#include <stddef.h>

#include <linux/fs.h>
#include <sys/ioctl.h>

uint64_t BlockDeviceSize(int fd) {
  uint64_t bytes = 0;
  if (ioctl(fd, BLKGETSIZE64, &bytes) != 0) return 0;
  return bytes;
}

uint64_t BlockDeviceSectorSize(int fd) {
  int sector = 0;
  // A zero or negative answer is treated like a failed call.
  if (ioctl(fd, BLKSSZGET, &sector) != 0 || sector <= 0) return 512;
  return static_cast<uint64_t>(sector);
}
