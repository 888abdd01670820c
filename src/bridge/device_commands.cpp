/*
 * Handles the commands that build or free the device tree held in SkThreadData. Listing replaces
 * the whole tree. Adding an image or freeing a partition works on the current tree, creating an
 * empty root first when there is none. Results go to the client as JSON through QueueSend.
 */
#include "bridge/device_commands.h"

#include <cstdio>
#include <string>

#include "bridge/bridge_service.h"
#include "bridge/find_partition.h"

// Forgets the current tree; copies from one of its partitions then write nothing.
static void free_current_tree(SkThreadData* data) {
  if (data->device_list == nullptr) return;
  // The partition pointer is cleared before the tree is freed, so no field is left pointing at
  // freed records.
  if (TreeContains(data->device_list, data->partition)) data->partition = nullptr;
  BridgeFreeDeviceList(data->service, data->device_list);
  data->device_list = nullptr;
}

sPodDir* EnsureDeviceList(SkThreadData* data) {
  if (data->device_list != nullptr) return data->device_list;
  // NewPodDir may return null, and the callers then do nothing.
  data->device_list = NewPodDir(nullptr, "root");
  // The service shares the root, so its own calls see the same tree.
  data->service->device_list = data->device_list;
  return data->device_list;
}

void HandleGetDeviceList(SkThreadData* data) {
  free_current_tree(data);
  // The old tree is freed first; BridgeGetDeviceList stores the new root through the pointer even
  // when the JSON comes back empty.
  std::string json = BridgeGetDeviceList(data->service, "8", &data->device_list);
  if (json.empty()) {
    fprintf(stderr, "GetDeviceList: out of memory\n");
    return;
  }
  QueueSend(data, "GetDeviceList", "COMMAND:GetDeviceList:" + json);
}

void HandleAddDeviceAndPartition(SkThreadData* data, std::string_view image_path) {
  sPodDir* root = EnsureDeviceList(data);
  if (root == nullptr) return;
  std::string path(image_path);
  std::string json = BridgeAddDeviceAndPartition(data->opener, root, path.c_str());
  if (json.empty()) {
    fprintf(stderr, "AddDeviceAndPartition: out of memory\n");
    return;
  }
  QueueSend(data, "AddDeviceAndPartition", "COMMAND:AddDeviceAndPartition:" + json);
}

void HandleFreeSubPodDir(SkThreadData* data, std::string_view path) {
  sPodDir* root = EnsureDeviceList(data);
  if (root == nullptr) return;
  BridgeFreeSubPodDir(data->service, root, std::string(path).c_str());
}

void HandleFreeDevicePartition(SkThreadData* data) { free_current_tree(data); }
