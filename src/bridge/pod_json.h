#ifndef RELUMO_BRIDGE_POD_JSON_H
#define RELUMO_BRIDGE_POD_JSON_H

#include <string>

#include <rapidjson/document.h>

#include "cdr/pod_record.h"

// Folder object of one record with its whole subtree.
std::string ConvertPodDirToJson(const sPodDir* dir);
// File object of one found file.
std::string ConvertPodFileToJson(const sPodFile* file);
// A new unlinked file record, or null when a member is missing or has a wrong type.
sPodFile* ConvertJsonToPodFile(const char* text);
// Frees a record made by ConvertJsonToPodFile.
void FreeConvertedPodFile(sPodFile* file);

// The nine scalar members of one folder, in protocol order.
void CopyPodDirToJsonObject(const sPodDir* dir, rapidjson::Value* object,
                            rapidjson::Document::AllocatorType& allocator);
// One object per sibling from `first` on, each with its children.
void GetBrotherPodDirJsonValue(const sPodDir* first, rapidjson::Value* array,
                               rapidjson::Document::AllocatorType& allocator);

#endif
