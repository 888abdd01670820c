/*
 * Checks the conversion of sPodDir trees and sPodFile records to JSON and back. Folder objects
 * print their members in a fixed order, with nested children under children_dir only when there
 * are any, quotes escaped and 64-bit sizes in full. A file object is parsed back only when every
 * member is present with the right type and range; otherwise the parser returns null. Freeing goes
 * through FreeDeviceList for trees and FreeConvertedPodFile for parsed files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bridge/pod_json.h"
#include "cdr/relumo_service.h"

namespace {

// Builds a partition with fixed field values under device, copies its strings with PodStrdup and
// appends it to device.
sPodDir* Partition(sPodDir* device, const char* name, const char* path) {
  sPodDir* p = NewPodDir(device, name);
  p->path = PodStrdup(path);
  p->dir = PodStrdup("/media/card");
  p->size = 8000000000ULL;
  p->free_size = 12345;
  p->block_size = 4096;
  p->file_type_name = PodStrdup("VFAT");
  p->is_removable = 1;
  AppendPodDir(device, p);
  return p;
}

}  // namespace

TEST(PodJson, FolderObjectsKeepMemberOrderAndNestChildren) {
  sPodDir* root = NewPodDir(nullptr, "root");
  // A bare root prints every member, with empty strings and zeros and no children_dir.
  EXPECT_EQ(ConvertPodDirToJson(root),
            "{\"name\":\"root\",\"dir\":\"\",\"path\":\"\",\"free_size\":0,\"size\":0,"
            "\"block_size\":0,\"file_type_name\":\"\",\"is_readonly\":0,\"is_removable\":0}");
  sPodDir* device = NewPodDir(root, "sdb");
  AppendPodDir(root, device);
  Partition(device, "CARD", "/dev/sdb1");
  Partition(device, "q\"u{o}:te", "/dev/sdb2");
  std::string json = ConvertPodDirToJson(root);
  // children_dir follows is_removable, the last scalar member.
  EXPECT_NE(json.find("\"is_removable\":0,\"children_dir\":[{\"name\":\"sdb\""), std::string::npos);
  EXPECT_NE(json.find("{\"name\":\"CARD\",\"dir\":\"/media/card\",\"path\":\"/dev/sdb1\","
                      "\"free_size\":12345,\"size\":8000000000,\"block_size\":4096,"
                      "\"file_type_name\":\"VFAT\",\"is_readonly\":0,\"is_removable\":1}"),
            std::string::npos);
  // Only the quote is escaped; braces and the colon are left as they are.
  EXPECT_NE(json.find("\"name\":\"q\\\"u{o}:te\""), std::string::npos);
  // Searching on from "CARD" finds no children_dir, so neither partition prints one.
  EXPECT_EQ(json.find("children_dir", json.find("CARD")), std::string::npos)
      << "partitions without children carry no children_dir";
  FreeDeviceList(root);
}

TEST(PodJson, FileObjectsRoundTrip) {
  sPodFile found = {};
  char name[] = "8.jpg";
  found.name = name;
  found.offset = 4096;
  // 1<<40 must print in full as 1099511627776.
  found.size = 1ULL << 40;
  found.block_size = 512;
  std::string json = ConvertPodFileToJson(&found);
  EXPECT_EQ(json, "{\"name\":\"8.jpg\",\"dir\":\"\",\"path\":\"\",\"offset\":4096,"
                  "\"size\":1099511627776,\"block_size\":512}");
  sPodFile* back = ConvertJsonToPodFile(
      "{\"name\":\"8.jpg\",\"dir\":\"\",\"path\":\"/tmp/o\\\"ut{1}:.jpg\",\"offset\":4096,"
      "\"size\":18446744073709551615,\"block_size\":512}");
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->name, "8.jpg");
  EXPECT_EQ(back->dir, nullptr) << "empty strings are not copied";
  EXPECT_STREQ(back->path, "/tmp/o\"ut{1}:.jpg");
  EXPECT_EQ(back->offset, 4096u);
  EXPECT_EQ(back->size, UINT64_MAX);
  EXPECT_EQ(back->block_size, 512);
  EXPECT_EQ(back->parent, nullptr);
  FreeConvertedPodFile(back);
}

TEST(PodJson, FileObjectsWithAMissingOrMistypedMemberAreRefused) {
  // Each entry breaks exactly one rule: not an object, a missing member, a wrong type, a negative
  // or fractional number, block_size 2147483648 (2^31, one past the largest 32-bit signed value),
  // or a NUL inside a string.
  const char* bad[] = {
      "",
      "{",
      "[]",
      "{\"dir\":\"\",\"path\":\"p\",\"offset\":1,\"size\":2,\"block_size\":512}",
      "{\"name\":\"n\",\"path\":\"p\",\"offset\":1,\"size\":2,\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"offset\":1,\"size\":2,\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"p\",\"size\":2,\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"p\",\"offset\":1,\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"p\",\"offset\":1,\"size\":2}",
      "{\"name\":1,\"dir\":\"\",\"path\":\"p\",\"offset\":1,\"size\":2,\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":null,\"offset\":1,\"size\":2,\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"p\",\"offset\":-1,\"size\":2,\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"p\",\"offset\":1.5,\"size\":2,\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"p\",\"offset\":1,\"size\":\"2\",\"block_size\":512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"p\",\"offset\":1,\"size\":2,\"block_size\":-512}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"p\",\"offset\":1,\"size\":2,\"block_size\":2147483648}",
      "{\"name\":\"n\",\"dir\":\"\",\"path\":\"a\\u0000b\",\"offset\":1,\"size\":2,\"block_size\":512}",
  };
  for (const char* text : bad) {
    sPodFile* file = ConvertJsonToPodFile(text);
    EXPECT_EQ(file, nullptr) << text;
    // Called on null in every case, so it must accept null.
    FreeConvertedPodFile(file);
  }
  EXPECT_EQ(ConvertJsonToPodFile(nullptr), nullptr);
}
