#ifndef RELUMO_CDR_POD_RECORD_H
#define RELUMO_CDR_POD_RECORD_H

#include <cstdint>
#include <cstdio>

struct sPodFile;

struct sPodDir {
  sPodDir* parent;
  sPodDir* prev;
  sPodDir* next;
  sPodDir* first_child;
  sPodDir* last_child;
  sPodFile* first_file;
  sPodFile* last_file;
  char* name;
  char* dir;
  char* path;
  uint64_t size;
  uint64_t free_size;
  uint64_t block_size;
  char* file_type_name;
  int32_t is_removable;
  int32_t is_readonly;
  FILE* scan_holder;
  FILE* partition_holder;
};

struct sPodFile {
  sPodDir* parent;
  sPodFile* prev;
  sPodFile* next;
  char* name;
  char* dir;
  char* path;
  uint64_t size;
  uint64_t offset;
  int32_t block_size;
};

// Zeroed records; null when memory is exhausted.
sPodDir* NewPodDir(sPodDir* parent, const char* name);
sPodFile* NewPodFile(sPodDir* parent);

// Lists are only ever appended to; they are released whole.
void AppendPodDir(sPodDir* owner, sPodDir* child);
void AppendPodFile(sPodDir* owner, sPodFile* file);

// Heap copy that the record owns; null stays null.
char* PodStrdup(const char* s);

#endif
