#include <cstdio>

#include "carving/scanner.h"

int notify_scan(EngineState* state, u64 total, u64 done, sPodFile* file) {
  if (state->scan_func == nullptr) return 0;
  return state->scan_func(total, done, file, state->userdata);
}

int write_to_disk(EngineState* state, SearchSpec* spec, u64 size, u64 offset) {
  sPodFile* file = NewPodFile(spec->type_folder);
  if (file == nullptr) return 1;
  char name[128];
  snprintf(name, sizeof name, "%llu.%s",
           static_cast<unsigned long long>(offset / static_cast<u64>(state->block_size)),
           spec->extension);
  file->name = PodStrdup(name);
  file->size = size;
  file->offset = offset;
  file->block_size = state->block_size;
  if (spec->type_folder != nullptr) AppendPodFile(spec->type_folder, file);
  spec->emitted = 1;
  notify_scan(state, 0, offset, file);
  return 1;
}

u64 scanner_look_ahead(const EngineState* state) {
  u64 look = 0;
  for (int i = 0; i < state->spec_count; ++i)
    if (state->search_spec[i].max_length > look) look = state->search_spec[i].max_length;
  return look;
}
