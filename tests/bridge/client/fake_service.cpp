/*
 * Replaces the device listing and the scan of a real service table with fakes that a FakeCore
 * steers. The callbacks carry no context of their own, so the core is kept in g_core, and each
 * CreateFakeService call replaces it for every fake service. The listing builds a root, one device
 * and two partitions whose holders open the core's medium, and the scan invents found files and
 * progress at the core's pace.
 */
#include "fake_service.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

FakeCore* g_core = nullptr;

sPodDir* add_partition(sPodDir* device, const char* path) {
  // path + 6 skips "/fake/", so "/fake/p1" gets the name "p1".
  sPodDir* partition = NewPodDir(device, path + 6);
  partition->path = PodStrdup(path);
  partition->block_size = 512;
  partition->scan_holder = fopen(g_core->medium.c_str(), "rbe");
  partition->partition_holder = fopen(g_core->medium.c_str(), "rbe");
  AppendPodDir(device, partition);
  return partition;
}

sPodDir* fake_device_list(RelumoService* service, RecoveryType) {
  sPodDir* root = NewPodDir(nullptr, "root");
  sPodDir* device = NewPodDir(root, "fake");
  device->path = PodStrdup("/fake");
  AppendPodDir(root, device);
  add_partition(device, "/fake/p1");
  add_partition(device, "/fake/p2");
  service->device_list = root;
  return root;
}

sPodFile* new_found_file(sPodDir* folder, int step) {
  sPodFile* file = NewPodFile(folder);
  file->offset = static_cast<uint64_t>(step) * 512;
  file->size = 100;
  file->block_size = 512;
  file->name = PodStrdup((std::to_string(step) + ".jpg").c_str());
  AppendPodFile(folder, file);
  return file;
}

int fake_search(RelumoService*, sPodDir* partition, int, ScanFunc callback, void* userdata) {
  ++g_core->scans_started;
  sPodDir* folder = NewPodDir(partition, "jpg");
  AppendPodDir(partition, folder);
  int steps = g_core->steps;
  for (int step = 0; step < steps; ++step) {
    // Every tenth step reports a file at step × 512, then every step reports progress step + 1 of
    // steps; a -2 from either callback ends the scan early. With steps 25 the files are 0.jpg,
    // 10.jpg and 20.jpg, and the last progress is 25 of 25.
    if (step % 10 == 0 && callback(0, static_cast<uint64_t>(step) * 512,
                                   new_found_file(folder, step), userdata) == -2)
      return 0;
    if (callback(static_cast<uint64_t>(steps), static_cast<uint64_t>(step) + 1, nullptr,
                 userdata) == -2)
      return 0;
    if (g_core->step_micros > 0)
      std::this_thread::sleep_for(std::chrono::microseconds(g_core->step_micros.load()));
  }
  return 0;
}

}  // namespace

RelumoService* CreateFakeService(FakeCore* core) {
  g_core = core;
  RelumoService* service = CreateRelumoService();
  service->GetDeviceList = fake_device_list;
  service->SearchRecoveryFileList = fake_search;
  return service;
}

void FreeFakeService(RelumoService* service) { FreeRelumoService(service); }
