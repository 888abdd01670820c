#ifndef RELUMO_TESTS_SUPPORT_IMAGE_BUILDER_H
#define RELUMO_TESTS_SUPPORT_IMAGE_BUILDER_H

#include <cstdint>
#include <string>
#include <vector>

#include "cdr/pod_record.h"

// Builds disk-image files for tests: pieces placed at chosen offsets, filler between.
class ImageBuilder {
 public:
  // Random filler is deterministic per seed and free of every built-in header
  // at block boundaries.
  explicit ImageBuilder(uint32_t seed = 1);
  void Fill(uint64_t size);
  void Put(uint64_t offset, const std::vector<unsigned char>& bytes);
  const std::vector<unsigned char>& bytes() const { return bytes_; }
  std::string Write(const std::string& path) const;

 private:
  std::vector<unsigned char> bytes_;
  uint32_t state_;
};

std::vector<unsigned char> ReadWholeFile(const std::string& path);
std::string TempPath(const std::string& name);

// A found file as a test sees it.
struct Found {
  std::string folder;
  std::string name;
  uint64_t offset;
  uint64_t size;
  bool operator==(const Found& o) const {
    return folder == o.folder && name == o.name && offset == o.offset && size == o.size;
  }
};

// Every file below a partition, folder by folder in tree order.
std::vector<Found> CollectFound(const sPodDir* partition);

// Runs a search over one image with the given options before "-i".
std::vector<Found> SearchImage(const std::string& image, const std::vector<std::string>& options,
                               sPodDir* partition = nullptr);

#endif
