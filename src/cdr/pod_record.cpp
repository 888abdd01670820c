/*
 * Allocates zeroed directory and file records. It links them at the tail of an owner's doubly
 * linked child list or file list, keeping the first and last pointers in step.
 */
#include "cdr/pod_record.h"

#include <cstdlib>
#include <cstring>

char* PodStrdup(const char* s) {
  if (s == nullptr) return nullptr;
  return strdup(s);
}

sPodDir* NewPodDir(sPodDir* parent, const char* name) {
  sPodDir* dir = static_cast<sPodDir*>(calloc(1, sizeof(sPodDir)));
  if (dir == nullptr) return nullptr;
  dir->parent = parent;
  // A failed name copy still returns the record with a null name, so callers check name
  // themselves.
  dir->name = PodStrdup(name);
  return dir;
}

sPodFile* NewPodFile(sPodDir* parent) {
  sPodFile* file = static_cast<sPodFile*>(calloc(1, sizeof(sPodFile)));
  if (file == nullptr) return nullptr;
  file->parent = parent;
  return file;
}

// Only prev, next and the owner's first and last pointers are set here; parent is set at creation.
// Append a record only once, since its prev and next are overwritten.
void AppendPodDir(sPodDir* owner, sPodDir* child) {
  child->prev = owner->last_child;
  child->next = nullptr;
  if (owner->last_child == nullptr)
    owner->first_child = child;
  else
    owner->last_child->next = child;
  owner->last_child = child;
}

void AppendPodFile(sPodDir* owner, sPodFile* file) {
  file->prev = owner->last_file;
  file->next = nullptr;
  if (owner->last_file == nullptr)
    owner->first_file = file;
  else
    owner->last_file->next = file;
  owner->last_file = file;
}
