#ifndef RELUMO_CARVING_SCANNER_H
#define RELUMO_CARVING_SCANNER_H

#include "carving/engine_state.h"

byte* extract_file(EngineState* state, i64 header_offset, byte* found, u64 available,
                   SearchSpec* spec, u64 chunk_offset);
int write_to_disk(EngineState* state, SearchSpec* spec, u64 size, u64 offset);
int ind_block(const byte* data, u64 available, int block_size);

// Calls the search's callback when it has one; its result, or 0.
int notify_scan(EngineState* state, u64 total, u64 done, sPodFile* file);

#endif
