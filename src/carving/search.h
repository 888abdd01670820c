#ifndef RELUMO_CARVING_SEARCH_H
#define RELUMO_CARVING_SEARCH_H

#include "cdr/pod_record.h"
#include "cdr/recovery_type.h"

// Runs one carving search over the inputs in argv; returns a SearchResult.
int search(int argc, char** argv, sPodDir* parent_dir, ScanFunc scan_func, void* userdata);

#endif
