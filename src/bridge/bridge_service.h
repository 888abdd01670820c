#ifndef RELUMO_BRIDGE_BRIDGE_SERVICE_H
#define RELUMO_BRIDGE_BRIDGE_SERVICE_H

#include <cstdio>
#include <string>

#include "bridge/file_opener.h"
#include "cdr/relumo_service.h"

// The daemon's wrappers over the recovery core.
RelumoService* BridgeCreateRelumoService();
void BridgeFreeRelumoService(RelumoService* service);
// Lists devices into *out and returns the root's folder object. A failed listing
// gives an empty root, so the client always gets a root object.
std::string BridgeGetDeviceList(RelumoService* service, const char* type_text, sPodDir** out);
// Appends an image the client names, opened with the client's identity; returns the
// new device's folder object, or "" when memory is exhausted.
std::string BridgeAddDeviceAndPartition(FileOpener* opener, sPodDir* root,
                                        const char* image_path);
void BridgeFreeDeviceList(RelumoService* service, sPodDir* root);
void BridgeFreeSubPodDir(RelumoService* service, sPodDir* root, const char* path);
int BridgeSearchRecoveryFileList(RelumoService* service, sPodDir* partition, int type,
                                 ScanFunc callback, void* userdata);
// Copies a found file into an output the client names, created with the client's
// identity (so it is the client's without a change of owner). Returns 1.
int BridgeRecoveryFile(sPodFile* file, const char* out_path, FILE* partition_holder,
                       ScanFunc scan_func, void* userdata, FileOpener* opener);

#endif
