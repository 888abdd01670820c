/*
 * Tests how a disk image file is added to a device list. AddDeviceAndPartition appends a device
 * record with a single partition under the given root, opens two read handles on the image and
 * measures its size. AddImagePartition instead takes handles the caller has already opened. Root
 * builds a bare root record and frees the whole tree when it goes out of scope. Files that cannot
 * be read as images are still listed with size 0 and no handles, while null arguments return
 * nullptr.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "cdr/image_partition.h"
#include "cdr/relumo_service.h"
#include "support/image_builder.h"

namespace {

struct Root {
  sPodDir* dir = NewPodDir(nullptr, "root");
  ~Root() { FreeDeviceList(dir); }
};

}  // namespace

TEST(AddDeviceAndPartition, MillionByteImage) {
  ImageBuilder b;
  b.Fill(1000000);
  std::string image = b.Write(TempPath("million.img"));
  Root root;
  sPodDir* device = AddDeviceAndPartition(root.dir, image.c_str());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(root.dir->first_child, device);
  EXPECT_EQ(device->parent, root.dir);
  // Both records take the file's base name. The device keeps the full path as given and has no
  // dir.
  EXPECT_STREQ(device->name, "million.img");
  EXPECT_STREQ(device->path, image.c_str());
  EXPECT_EQ(device->dir, nullptr);
  EXPECT_EQ(device->is_removable, 1);
  EXPECT_EQ(device->scan_holder, nullptr);
  // Only the partition carries the size; the device's size stays 0.
  EXPECT_EQ(device->size, 0u);

  sPodDir* p = device->first_child;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, device->last_child);
  EXPECT_EQ(p->parent, device);
  EXPECT_STREQ(p->name, "million.img");
  EXPECT_STREQ(p->path, image.c_str());
  // For an image, the partition's dir is the image path itself rather than a mount point.
  EXPECT_STREQ(p->dir, image.c_str());
  EXPECT_EQ(p->size, 1000000u);
  // The size is not rounded to the block size: 1000000 bytes is 1953 blocks of 512 plus 64 bytes,
  // and it is kept exactly.
  EXPECT_EQ(p->block_size, 512u);
  EXPECT_EQ(p->free_size, 0u);
  // The type name is expected to be spelled exactly UNKNOW.
  EXPECT_STREQ(p->file_type_name, "UNKNOW");
  EXPECT_EQ(p->is_removable, 1);
  // Image partitions are listed as read-only and removable.
  EXPECT_EQ(p->is_readonly, 1);
  ASSERT_NE(p->scan_holder, nullptr);
  ASSERT_NE(p->partition_holder, nullptr);
  // Scan and copy use separate FILE handles, so positioning one leaves the other where it was.
  EXPECT_NE(p->scan_holder, p->partition_holder);
  // The copy handle reads from the start, whatever measuring the size did.
  EXPECT_EQ(fgetc(p->partition_holder), b.bytes()[0]);
}

TEST(AddDeviceAndPartition, AnImageAddedTwiceAppendsTwoDevices) {
  ImageBuilder b;
  b.Fill(2048);
  std::string image = b.Write(TempPath("twice.img"));
  Root root;
  sPodDir* first = AddDeviceAndPartition(root.dir, image.c_str());
  sPodDir* second = AddDeviceAndPartition(root.dir, image.c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(root.dir->first_child, first);
  EXPECT_EQ(root.dir->last_child, second);
  EXPECT_EQ(first->next, second);
  // Each add measures the file on its own, so the second partition also gets 2048.
  EXPECT_EQ(second->first_child->size, 2048u);
}

// What cannot be read as an image is still listed, with size 0 and no handles.
TEST(AddDeviceAndPartition, UnreadableImagesGetSizeZeroAndNoHandles) {
  std::string fifo = TempPath("pipe.img");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string folder = TempPath("folder.img");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // A missing file, a directory and a FIFO: none of them yields a readable image.
  const std::string paths[] = {TempPath("missing.img"), folder, fifo};
  for (const std::string& path : paths) {
    Root root;
    auto start = std::chrono::steady_clock::now();
    sPodDir* device = AddDeviceAndPartition(root.dir, path.c_str());
    // A pipe with no writer must not hold the caller.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_NE(device, nullptr) << path;
    sPodDir* p = device->first_child;
    EXPECT_EQ(p->size, 0u) << path;
    EXPECT_EQ(p->scan_holder, nullptr) << path;
    EXPECT_EQ(p->partition_holder, nullptr) << path;
    EXPECT_STREQ(p->file_type_name, "UNKNOW");
  }
  // A null root or a null path makes the call return nullptr, and nothing is appended to the root.
  EXPECT_EQ(AddDeviceAndPartition(nullptr, fifo.c_str()), nullptr);
  Root root;
  EXPECT_EQ(AddDeviceAndPartition(root.dir, nullptr), nullptr);
  EXPECT_EQ(root.dir->first_child, nullptr);
}

TEST(AddImagePartition, TakesTheCallersHandles) {
  ImageBuilder b;
  b.Fill(5000);
  std::string image = b.Write(TempPath("handles.img"));
  FILE* scan = fopen(image.c_str(), "rb");
  FILE* copy = fopen(image.c_str(), "rb");
  Root root;
  // The test never closes scan or copy; from here on the records hold them.
  sPodDir* device = AddImagePartition(root.dir, image.c_str(), scan, copy);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->first_child->scan_holder, scan);
  EXPECT_EQ(device->first_child->partition_holder, copy);
  EXPECT_EQ(device->first_child->size, 5000u);
  // Without a scan handle the size comes from the other one.
  FILE* only = fopen(image.c_str(), "rb");
  sPodDir* second = AddImagePartition(root.dir, "relative.img", nullptr, only);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->first_child->size, 5000u);
  // The name comes from the path as given, even a relative one that does not exist, because the
  // size comes from the handle.
  EXPECT_STREQ(second->name, "relative.img");
}
