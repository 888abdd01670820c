/*
 * Creates the service table with each function slot pointing at this library's functions and a
 * null device list. Freeing it releases only the table, not any list it points to.
 */
#include "cdr/relumo_service.h"

#include <cstdlib>

RelumoService* CreateRelumoService() {
  RelumoService* service = static_cast<RelumoService*>(calloc(1, sizeof(RelumoService)));
  if (service == nullptr) return nullptr;
  service->InitDisk = InitDisk;
  service->FreeDisk = FreeDisk;
  service->GetDeviceList = GetDeviceList;
  service->AddDeviceAndPartition = AddDeviceAndPartition;
  service->FreeDeviceList = FreeDeviceList;
  service->FreeSubPodDir = FreeSubPodDir;
  service->SearchRecoveryFileList = SearchRecoveryFileList;
  service->RecoveryFile = RecoveryFile;
  service->FreeRecoveryDirList = FreeRecoveryDirList;
  return service;
}

void FreeRelumoService(RelumoService* service) { free(service); }

int InitDisk() { return 1; }

void FreeDisk() {}

void FreeRecoveryDirList(RelumoService*, sPodDir*) {}
