/*
 * Tests the records of the device tree: the recovery type list for each type mask, how directory
 * and file records are linked, and how the tree is freed. NewPodDir and NewPodFile make a record
 * tied to a parent. AppendPodDir and AppendPodFile then link it at the end of the parent's doubly
 * linked list. scanned_partition builds a partition on a real image with two type folders of three
 * files each, which FreeSubPodDir and FreeDeviceList then release.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cdr/relumo_service.h"
#include "support/image_builder.h"

// Bit 1 selects the photo list, bit 2 the media list and bit 4 the document list. For example, 3 =
// 1 + 2 gives the photo list followed by the media list, joined by one comma, and 0 gives an empty
// string.
TEST(RecoveryTypeList, JoinsTheListsOfTheSetBits) {
  struct Case {
    int type;
    const char* list;
  } cases[] = {
      {0, ""},
      {1, "jpg,png,gif,bmp"},
      {3, "jpg,png,gif,bmp,mpg,avi,wmv,mov,wav,vjpeg,rif"},
      {4, "pdf,doc,htm,xls,ppt,cpp,sxw,sxc,sxi,wpd"},
      {7, "jpg,png,gif,bmp,mpg,avi,wmv,mov,wav,vjpeg,rif,pdf,doc,htm,xls,ppt,cpp,sxw,sxc,sxi,wpd"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecoveryTypeList(c.type), c.list) << c.type;
}

TEST(PodRecords, AppendKeepsBothLinksAndBothEnds) {
  sPodDir* root = NewPodDir(nullptr, "root");
  sPodDir* kids[3];
  for (int i = 0; i < 3; ++i) {
    kids[i] = NewPodDir(root, std::to_string(i).c_str());
    AppendPodDir(root, kids[i]);
  }
  EXPECT_EQ(root->first_child, kids[0]);
  EXPECT_EQ(root->last_child, kids[2]);
  // The first child has no prev and the last child no next; the parent keeps pointers to both
  // ends.
  EXPECT_EQ(kids[0]->prev, nullptr);
  EXPECT_EQ(kids[0]->next, kids[1]);
  EXPECT_EQ(kids[1]->prev, kids[0]);
  EXPECT_EQ(kids[2]->prev, kids[1]);
  EXPECT_EQ(kids[2]->next, nullptr);

  sPodFile* a = NewPodFile(kids[0]);
  sPodFile* b = NewPodFile(kids[0]);
  AppendPodFile(kids[0], a);
  AppendPodFile(kids[0], b);
  EXPECT_EQ(kids[0]->first_file, a);
  EXPECT_EQ(kids[0]->last_file, b);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->prev, a);
  EXPECT_EQ(b->parent, kids[0]);
  FreeDeviceList(root);
}

// A partition with two open handles on an image, two type folders and some files.
static sPodDir* scanned_partition(sPodDir* root, const std::string& image) {
  sPodDir* device = AddDeviceAndPartition(root, image.c_str());
  sPodDir* partition = device->first_child;
  for (const char* ext : {"jpg", "png"}) {
    sPodDir* folder = NewPodDir(partition, ext);
    AppendPodDir(partition, folder);
    for (int i = 0; i < 3; ++i) {
      sPodFile* f = NewPodFile(folder);
      // Name and path are PodStrdup copies held by the record, so the temporary strings may go
      // away.
      f->name = PodStrdup((std::to_string(i) + "." + ext).c_str());
      f->path = PodStrdup("/tmp/out");
      AppendPodFile(folder, f);
    }
  }
  return partition;
}

TEST(PodRecords, FreeSubPodDirEmptiesThePartitionAndKeepsItsHandlesReadable) {
  ImageBuilder b;
  b.Fill(4096);
  std::string image = b.Write(TempPath("free_sub.img"));
  sPodDir* root = NewPodDir(nullptr, "root");
  sPodDir* partition = scanned_partition(root, image);
  // Frees only what lies below the partition: its lists end empty, while its path and open handles
  // stay.
  FreeSubPodDir(partition);
  EXPECT_EQ(partition->first_child, nullptr);
  EXPECT_EQ(partition->last_child, nullptr);
  EXPECT_EQ(partition->first_file, nullptr);
  EXPECT_EQ(partition->last_file, nullptr);
  EXPECT_STREQ(partition->path, image.c_str());
  unsigned char byte = 0;
  // The copy handle can still seek and read, here byte 100 of the image.
  ASSERT_EQ(fseeko(partition->partition_holder, 100, SEEK_SET), 0);
  EXPECT_EQ(fread(&byte, 1, 1, partition->partition_holder), 1u);
  EXPECT_EQ(byte, b.bytes()[100]);
  EXPECT_EQ(fgetc(partition->scan_holder), b.bytes()[0]);
  // A partition can be scanned again after its results were freed.
  sPodDir* again = NewPodDir(partition, "gif");
  AppendPodDir(partition, again);
  // The new folder becomes the first child because the lists were reset to empty.
  EXPECT_EQ(partition->first_child, again);
  FreeDeviceList(root);
}

// Leaks and double closes show in the sanitizer builds.
TEST(PodRecords, FreeDeviceListReleasesEveryLevel) {
  ImageBuilder b;
  b.Fill(1024);
  std::string image = b.Write(TempPath("free_all.img"));
  sPodDir* root = NewPodDir(nullptr, "root");
  // Two partitions on the same image mean two handles per partition to close.
  scanned_partition(root, image);
  scanned_partition(root, image);
  FreeDeviceList(root);
  // Both free functions accept null.
  FreeDeviceList(nullptr);
  FreeSubPodDir(nullptr);
}
