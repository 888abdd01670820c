/*
 * Looks up partitions in the two-level device tree and tests whether a record lies under a given
 * root.
 */
#include "bridge/find_partition.h"

#include <cstring>

sPodDir* FindPartition(sPodDir* root, const char* path) {
  if (root == nullptr || path == nullptr) return nullptr;
  // Only the root's children and their children are searched, so deeper records never match.
  for (sPodDir* device = root->first_child; device != nullptr; device = device->next)
    for (sPodDir* partition = device->first_child; partition != nullptr; partition = partition->next)
      if (partition->path != nullptr && strcmp(partition->path, path) == 0) return partition;
  return nullptr;
}

bool TreeContains(const sPodDir* root, const sPodDir* dir) {
  // Walks up the parent links; a null dir gives false.
  for (; dir != nullptr; dir = dir->parent)
    if (dir == root) return true;
  return false;
}
