#ifndef RELUMO_CDR_UNMOUNTED_DEVICES_H
#define RELUMO_CDR_UNMOUNTED_DEVICES_H

#include "cdr/device_group.h"

// Adds what the mount table left out, so a card whose file system is too damaged to
// mount can still be scanned: every other readable partition, then every whole disk
// that carries no listed partition.
void ListUnmountedDevices(DeviceGroup* group);

#endif
