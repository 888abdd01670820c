/*
 * Records a carved candidate as a file entry in its type's folder, named after its block number,
 * and reports the entry through notify_scan.
 */
#include <cstdio>

#include "carving/scanner.h"

int write_to_disk(EngineState* state, SearchSpec* spec, u64 size, u64 offset) {
  sPodFile* file = NewPodFile(spec->type_folder);
  if (file == nullptr) return 1;
  char name[128];
  // The name is the block index plus the extension: offset 1048576 with block_size 512 gives
  // "2048.jpg".
  snprintf(name, sizeof name, "%llu.%s",
           static_cast<unsigned long long>(offset / static_cast<u64>(state->block_size)),
           spec->extension);
  file->name = PodStrdup(name);
  file->size = size;
  file->offset = offset;
  file->block_size = state->block_size;
  if (spec->type_folder != nullptr) AppendPodFile(spec->type_folder, file);
  // Marking the spec as emitted keeps the write-all path in search_chunk from recording the same
  // candidate a second time.
  spec->emitted = 1;
  notify_scan(state, 0, offset, file);
  return 1;
}
