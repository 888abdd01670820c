/*
 * Manages the compound-file work area kept on the engine state. It is made zeroed on first use,
 * has its FAT and dirlist tables freed and everything reset between candidates, and is released
 * with free_ole_work.
 */
#include "carving/ole_work_area.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void* Malloc(size_t size) {
  // calloc zeroes the memory, so init_ole's first frees see null pointers.
  void* p = calloc(size, 1);
  if (p == nullptr) fprintf(stderr, "Can't malloc %zu bytes.\n", size);
  return p;
}

OleWorkArea* ole_work_area(EngineState* state) {
  if (state->ole_work == nullptr) {
    state->ole_work = static_cast<OleWorkArea*>(Malloc(sizeof(OleWorkArea)));
    if (state->ole_work != nullptr) init_ole(state->ole_work);
  }
  return state->ole_work;
}

void init_ole(OleWorkArea* work) {
  free(work->FAT);
  free(work->dirlist);
  memset(work, 0, sizeof *work);
  // With no sector cached, the next get_FAT_block copies one.
  work->currFATblk = kOleNoSector;
}

void free_ole_work(EngineState* state) {
  if (state->ole_work == nullptr) return;
  init_ole(state->ole_work);
  free(state->ole_work);
  state->ole_work = nullptr;
}
