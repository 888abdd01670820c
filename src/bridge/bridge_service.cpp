/*
 * Wraps the recovery core's service for the daemon. It lists devices into a tree and converts it
 * to JSON, adds an image file as a device, frees parts of the tree, searches a partition and
 * copies a found file out. Every path the client names is opened through the FileOpener, so files
 * are read and written with the client's identity.
 */
#include "bridge/bridge_service.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "bridge/find_partition.h"
#include "bridge/pod_json.h"
#include "cdr/copy_pod_file.h"
#include "cdr/image_partition.h"

RelumoService* BridgeCreateRelumoService() { return CreateRelumoService(); }

void BridgeFreeRelumoService(RelumoService* service) { FreeRelumoService(service); }

std::string BridgeGetDeviceList(RelumoService* service, const char* type_text, sPodDir** out) {
  // atoi gives 0 for text that is not a number.
  int type = atoi(type_text);
  sPodDir* root = service->GetDeviceList(service, static_cast<RecoveryType>(type));
  if (root == nullptr) root = NewPodDir(nullptr, "root");
  *out = root;
  if (root == nullptr) return "";
  // The service keeps a pointer to the current tree; BridgeFreeDeviceList clears it when that tree
  // is freed.
  service->device_list = root;
  return ConvertPodDirToJson(root);
}

// A second, independent read handle on the same open file.
static FILE* reopen_for_reading(int fd) {
  // Opening /proc/self/fd/N creates a new open file description, so this handle has its own offset
  // and does not move the one used for scanning.
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  return fopen(self.c_str(), "rbe");
}

std::string BridgeAddDeviceAndPartition(FileOpener* opener, sPodDir* root,
                                        const char* image_path) {
  FILE* scan_holder = nullptr;
  FILE* partition_holder = nullptr;
  int fd = OpenAsClient(opener, image_path, kOpenForReading);
  if (fd < 0) {
    fprintf(stderr, "AddDeviceAndPartition: cannot open %s: %s\n", image_path, strerror(errno));
  } else {
    partition_holder = reopen_for_reading(fd);
    scan_holder = fdopen(fd, "rb");
    if (scan_holder == nullptr) close(fd);
  }
  // When the open failed, both handles are still null here and are passed as they are.
  sPodDir* device = AddImagePartition(root, image_path, scan_holder, partition_holder);
  return device != nullptr ? ConvertPodDirToJson(device) : std::string();
}

void BridgeFreeDeviceList(RelumoService* service, sPodDir* root) {
  service->FreeDeviceList(root);
  if (service->device_list == root) service->device_list = nullptr;
}

void BridgeFreeSubPodDir(RelumoService* service, sPodDir* root, const char* path) {
  sPodDir* partition = FindPartition(root, path);
  if (partition != nullptr) service->FreeSubPodDir(partition);
}

int BridgeSearchRecoveryFileList(RelumoService* service, sPodDir* partition, int type,
                                 ScanFunc callback, void* userdata) {
  return service->SearchRecoveryFileList(service, partition, type, callback, userdata);
}

int BridgeRecoveryFile(sPodFile* file, const char* out_path, FILE* partition_holder,
                       ScanFunc scan_func, void* userdata, FileOpener* opener) {
  int fd = OpenAsClient(opener, out_path, kOpenForWriting);
  if (fd < 0) {
    fprintf(stderr, "RecoveryFile: cannot create %s: %s\n", out_path, strerror(errno));
    return 1;
  }
  FILE* out = fdopen(fd, "wb");
  if (out == nullptr) {
    close(fd);
    return 1;
  }
  CopyPodFile(file, out, partition_holder, scan_func, userdata);
  fclose(out);
  // The result is 1 whether or not the output opened or the copy succeeded; failures only reach
  // stderr.
  return 1;
}
