/*
 * Releases record trees, covering each record's strings, its two read handles and its file list.
 * FreeDeviceList frees a whole tree, including the record passed in. FreeSubPodDir frees only a
 * record's children and files, and keeps the record itself with its strings and handles.
 */
#include <cstdlib>

#include "cdr/relumo_service.h"

static void FreeFileList(sPodFile* file) {
  while (file != nullptr) {
    sPodFile* next = file->next;
    free(file->name);
    free(file->dir);
    free(file->path);
    free(file);
    file = next;
  }
}

static void CloseHolders(sPodDir* dir) {
  if (dir->scan_holder != nullptr) fclose(dir->scan_holder);
  if (dir->partition_holder != nullptr) fclose(dir->partition_holder);
}

static void FreeRecord(sPodDir* dir) {
  free(dir->name);
  free(dir->dir);
  free(dir->path);
  free(dir->file_type_name);
  free(dir);
}

void FreeSubPodDir(sPodDir* dir) {
  if (dir == nullptr) return;
  sPodDir* child = dir->first_child;
  // The lists are detached before freeing, so a record that stays alive never points at freed
  // children or files.
  dir->first_child = nullptr;
  dir->last_child = nullptr;
  while (child != nullptr) {
    sPodDir* next = child->next;
    FreeSubPodDir(child);
    CloseHolders(child);
    FreeRecord(child);
    child = next;
  }
  sPodFile* file = dir->first_file;
  dir->first_file = nullptr;
  dir->last_file = nullptr;
  FreeFileList(file);
}

static void FreeTree(sPodDir* dir) {
  sPodDir* child = dir->first_child;
  while (child != nullptr) {
    sPodDir* next = child->next;
    FreeTree(child);
    child = next;
  }
  FreeFileList(dir->first_file);
  CloseHolders(dir);
  FreeRecord(dir);
}

void FreeDeviceList(sPodDir* root) {
  if (root == nullptr) return;
  FreeTree(root);
}
