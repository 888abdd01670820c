/*
 * Test helpers for disk images and searches: ImageBuilder grows a byte buffer with xorshift filler
 * and overwrites chosen ranges, TempPath gives names in one per-process scratch folder, and
 * SearchImage runs the engine's search command over an image file and lists the files it placed in
 * the partition tree.
 */
#include "support/image_builder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "carving/search.h"
#include "cdr/relumo_service.h"

// A zero seed would keep the xorshift state at zero forever, so it becomes 1.
ImageBuilder::ImageBuilder(uint32_t seed) : state_(seed == 0 ? 1 : seed) {}

void ImageBuilder::Fill(uint64_t size) {
  size_t from = bytes_.size();
  bytes_.resize(size);
  // Only bytes past the old end are generated, so earlier Puts are kept and the sequence continues
  // where the last Fill stopped.
  for (size_t i = from; i < size; ++i) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    bytes_[i] = static_cast<unsigned char>(state_ >> 24);
    // Keep the first byte of each block away from every built-in header's first byte.
    if (i % 512 == 0) bytes_[i] = 0x55;
  }
}

void ImageBuilder::Put(uint64_t offset, const std::vector<unsigned char>& bytes) {
  // Grows the image first when the piece runs past its end: putting 4 bytes at 1000 into a
  // 512-byte image fills it to 1004 before copying.
  if (bytes_.size() < offset + bytes.size()) Fill(offset + bytes.size());
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<long>(offset));
}

std::string ImageBuilder::Write(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<long>(bytes_.size()));
  return path;
}

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

namespace {

// The test program's scratch folder, removed when the program ends.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    const char* base = getenv("TMPDIR");
    path = std::string(base != nullptr ? base : "/tmp") + "/relumo-tests-" + std::to_string(getpid());
    mkdir(path.c_str(), 0700);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string TempPath(const std::string& name) {
  // A function-local static, so the folder is made on first use and removed by its destructor when
  // the program exits.
  static ScratchFolder scratch;
  return scratch.path + "/" + name;
}

std::vector<Found> CollectFound(const sPodDir* partition) {
  std::vector<Found> found;
  for (const sPodDir* folder = partition->first_child; folder; folder = folder->next)
    for (const sPodFile* f = folder->first_file; f; f = f->next)
      found.push_back({folder->name, f->name, f->offset, f->size});
  return found;
}

std::vector<Found> SearchImage(const std::string& image, const std::vector<std::string>& options,
                               sPodDir* partition) {
  std::vector<std::string> args = {"search"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("-i");
  args.push_back(image);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  // A partition from the caller is filled and left to the caller; otherwise a temporary one is
  // made and freed once its files are collected.
  sPodDir* own = partition == nullptr ? NewPodDir(nullptr, "partition") : nullptr;
  sPodDir* target = partition != nullptr ? partition : own;
  search(static_cast<int>(args.size()), argv.data(), target, nullptr, nullptr);
  std::vector<Found> found = CollectFound(target);
  FreeDeviceList(own);
  return found;
}
