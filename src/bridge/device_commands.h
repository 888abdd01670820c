#ifndef RELUMO_BRIDGE_DEVICE_COMMANDS_H
#define RELUMO_BRIDGE_DEVICE_COMMANDS_H

#include <string_view>

#include "bridge/sk_thread_data.h"

// The commands on the device tree; none runs while a scan uses the records it frees.
void HandleGetDeviceList(SkThreadData* data);
void HandleAddDeviceAndPartition(SkThreadData* data, std::string_view image_path);
void HandleFreeSubPodDir(SkThreadData* data, std::string_view path);
void HandleFreeDevicePartition(SkThreadData* data);
// The current tree, an empty root when there was no listing yet.
sPodDir* EnsureDeviceList(SkThreadData* data);

#endif
