#ifndef RELUMO_CDR_COPY_POD_FILE_H
#define RELUMO_CDR_COPY_POD_FILE_H

#include <cstdio>

#include "cdr/pod_record.h"
#include "cdr/recovery_type.h"

// Copies a found file's bytes from the medium into an output stream the caller
// opened; RecoveryFile is this on a file it opens itself. Returns 1.
int CopyPodFile(sPodFile* file, FILE* out, FILE* partition_holder, ScanFunc scan_func,
                void* userdata);

#endif
