/*
 * Declares the service table of function pointers that callers use to list devices, add images,
 * scan a partition for lost files and copy found files out. It also declares the plain functions
 * that fill the table.
 */
#ifndef RELUMO_CDR_RELUMO_SERVICE_H
#define RELUMO_CDR_RELUMO_SERVICE_H

#include <cstdio>
#include <string>

#include "cdr/pod_record.h"
#include "cdr/recovery_type.h"

struct RelumoService {
  // GetDeviceList sets this to the root it returns; freeing the table does not free it.
  sPodDir* device_list;
  int (*InitDisk)();
  void (*FreeDisk)();
  sPodDir* (*GetDeviceList)(RelumoService* service, RecoveryType type);
  sPodDir* (*AddDeviceAndPartition)(sPodDir* root, const char* image_path);
  void (*FreeDeviceList)(sPodDir* root);
  void (*FreeSubPodDir)(sPodDir* dir);
  // type is a bit set of RecoveryType values that selects which file kinds the scan looks for.
  int (*SearchRecoveryFileList)(RelumoService* service, sPodDir* partition, int type,
                                ScanFunc callback, void* userdata);
  // partition_holder is the stream the file's bytes are read from, starting at the file's offset.
  int (*RecoveryFile)(RelumoService* service, sPodFile* file, const char* out_path,
                      FILE* partition_holder, ScanFunc scan_func, void* userdata);
  void (*FreeRecoveryDirList)(RelumoService* service, sPodDir* dir);
};

RelumoService* CreateRelumoService();
void FreeRelumoService(RelumoService* service);

int InitDisk();
void FreeDisk();
void FreeRecoveryDirList(RelumoService* service, sPodDir* dir);
void FreeSubPodDir(sPodDir* dir);
void FreeDeviceList(sPodDir* root);

sPodDir* GetDeviceList(RelumoService* service, RecoveryType type);
sPodDir* AddDeviceAndPartition(sPodDir* root, const char* image_path);
// The engine type list a RecoveryType stands for; empty for every built-in type.
std::string RecoveryTypeList(int type);
int SearchRecoveryFileList(RelumoService* service, sPodDir* partition, int type,
                           ScanFunc callback, void* userdata);
int RecoveryFile(RelumoService* service, sPodFile* file, const char* out_path,
                 FILE* partition_holder, ScanFunc scan_func, void* userdata);

#endif
