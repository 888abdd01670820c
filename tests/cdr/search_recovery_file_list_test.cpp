/*
 * Runs SearchRecoveryFileList on filled images to check how a type mask reaches the search engine:
 * the "-t:" line printed on standard output and the type folders created under the partition.
 * ScanWithType builds a 64 KiB image and lists it through the service's own function pointers. It
 * then captures what the search prints and collects the folder names in order before freeing
 * everything. Other cases call the free functions directly with no service, for a null partition
 * and for a callback that stops at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cdr/relumo_service.h"
#include "support/image_builder.h"

namespace {

// Lists the partition's child folders in list order, which is the order the search appended them.
std::vector<std::string> FolderNames(const sPodDir* partition) {
  std::vector<std::string> names;
  for (const sPodDir* d = partition->first_child; d != nullptr; d = d->next) names.push_back(d->name);
  return names;
}

struct Scan {
  std::string printed;
  std::vector<std::string> folders;
  int result;
};

// Never stops the search.
int keep_going(uint64_t, uint64_t, sPodFile*, void*) { return 0; }

Scan ScanWithType(int type) {
  ImageBuilder b;
  b.Fill(64 * 1024);
  std::string image = b.Write(TempPath("type_" + std::to_string(type) + ".img"));
  RelumoService* service = CreateRelumoService();
  sPodDir* root = NewPodDir(nullptr, "root");
  // Uses the function pointers on the service, as a caller of the service would.
  sPodDir* partition = service->AddDeviceAndPartition(root, image.c_str())->first_child;
  ::testing::internal::CaptureStdout();
  Scan scan;
  // Standard output is captured only around the search, so the printed "-t:" line is all that gets
  // compared.
  scan.result = service->SearchRecoveryFileList(service, partition, type, keep_going, nullptr);
  scan.printed = ::testing::internal::GetCapturedStdout();
  scan.folders = FolderNames(partition);
  service->FreeDeviceList(root);
  FreeRelumoService(service);
  return scan;
}

}  // namespace

// The type list reaches the engine: its folders are the listed types, in list order.
TEST(SearchRecoveryFileList, TypeMasksChooseTheEnginesTypes) {
  Scan photo_media = ScanWithType(3);
  EXPECT_EQ(photo_media.result, 0);
  EXPECT_EQ(photo_media.printed, "-t: jpg,png,gif,bmp,mpg,avi,wmv,mov,wav,vjpeg,rif\n");
  // The entry for vjpeg is expected as a second folder named mov, giving 11 names for 11 types.
  std::vector<std::string> expected = {"jpg", "png", "gif", "bmp", "mpg", "avi",
                                       "wmv", "mov", "wav", "mov", "rif"};
  EXPECT_EQ(photo_media.folders, expected);

  Scan documents = ScanWithType(4);
  EXPECT_EQ(documents.printed, "-t: pdf,doc,htm,xls,ppt,cpp,sxw,sxc,sxi,wpd\n");
  ASSERT_FALSE(documents.folders.empty());
  EXPECT_EQ(documents.folders.front(), "pdf");

  Scan everything = ScanWithType(7);
  EXPECT_EQ(everything.printed,
            "-t: jpg,png,gif,bmp,mpg,avi,wmv,mov,wav,vjpeg,rif,pdf,doc,htm,xls,ppt,cpp,sxw,sxc,"
            "sxi,wpd\n");
  // 11 photo and media types plus 10 document types make 21.
  EXPECT_EQ(everything.folders.size(), 21u);
}

// Without a list there is no "-t" and the engine registers every built-in type.
TEST(SearchRecoveryFileList, TypeZeroSearchesEveryBuiltInType) {
  Scan all = ScanWithType(0);
  EXPECT_EQ(all.result, 0);
  EXPECT_EQ(all.printed, "");
  // Types that no RecoveryType list names show that no list was passed.
  for (const char* unlisted : {"zip", "exe", "rar"})
    EXPECT_NE(std::find(all.folders.begin(), all.folders.end(), unlisted), all.folders.end())
        << unlisted;
}

TEST(SearchRecoveryFileList, NoPartitionFailsWithoutCallingTheEngine) {
  RelumoService* service = CreateRelumoService();
  int calls = 0;
  auto count = [](uint64_t, uint64_t, sPodFile*, void* c) {
    ++*static_cast<int*>(c);
    return 0;
  };
  // A null partition gives a nonzero result, and the callback counter stays 0.
  EXPECT_NE(SearchRecoveryFileList(service, nullptr, 1, count, &calls), 0);
  EXPECT_EQ(calls, 0);
  FreeRelumoService(service);
}

TEST(SearchRecoveryFileList, StopAtTheFirstCallbackFindsNothing) {
  ImageBuilder b;
  b.Fill(8192);
  // The eight-byte PNG signature at offset 1024 gives the search something it could find.
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  b.Put(1024, png);
  std::string image = b.Write(TempPath("stop.img"));
  sPodDir* root = NewPodDir(nullptr, "root");
  sPodDir* partition = AddDeviceAndPartition(root, image.c_str())->first_child;
  auto stop = [](uint64_t, uint64_t, sPodFile*, void*) { return -2; };
  ::testing::internal::CaptureStdout();
  // Stopping at the first callback still counts as success (0), even with no service.
  EXPECT_EQ(SearchRecoveryFileList(nullptr, partition, 1, stop, nullptr), 0);
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(CollectFound(partition).empty());
  // The type folders exist all the same, empty.
  EXPECT_EQ(FolderNames(partition).size(), 4u);
  FreeDeviceList(root);
}
