#ifndef RELUMO_CDR_IMAGE_PARTITION_H
#define RELUMO_CDR_IMAGE_PARTITION_H

#include <cstdio>

#include "cdr/pod_record.h"

// Appends a device with one partition for an image file whose two read handles
// the caller opened already (either may be null); the records take the handles.
// Returns the device, or null when memory is exhausted.
sPodDir* AddImagePartition(sPodDir* root, const char* image_path, FILE* scan_holder,
                           FILE* partition_holder);

#endif
