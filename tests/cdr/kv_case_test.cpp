/*
 * Checks the in-place case helpers and the file system type names that the device list shows.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "cdr/kv_case.h"
#include "cdr/mounted_volumes.h"

TEST(KVCase, MapsInPlaceAndLeavesNullAndEmptyAlone) {
  char fs[] = "msdos";
  KVToUpper(fs);
  EXPECT_STREQ(fs, "MSDOS");
  KVToLower(fs);
  EXPECT_STREQ(fs, "msdos");
  char mixed[] = "Ext4-Ü";
  // Only ASCII letters change; the bytes of Ü are left as they are.
  KVToUpper(mixed);
  EXPECT_STREQ(mixed, "EXT4-Ü");
  char empty[] = "";
  KVToUpper(empty);
  EXPECT_STREQ(empty, "");
  // Null pointers must be accepted and ignored.
  KVToUpper(nullptr);
  KVToLower(nullptr);
  ToLU(nullptr, toupper);
}

// Shifts letters by one, which shows that ToLU applies the given function to each character; other
// characters pass through.
static int rot1(int c) { return isalpha(c) ? c + 1 : c; }

TEST(KVCase, ToLUUsesTheCallersMapping) {
  char s[] = "abc 1";
  ToLU(s, rot1);
  EXPECT_STREQ(s, "bcd 1");
}

TEST(FileSystemTypeName, UpperCaseWithHfsPlusSpelledOut) {
  struct Case {
    const char* mount_type;
    const char* shown;
  } cases[] = {{"vfat", "VFAT"}, {"ext4", "EXT4"}, {"hfs", "HFS"},
               {"hfsplus", "HFS+"}, {"exfat", "EXFAT"}, {"", ""}};
  // hfsplus is the only type that is not just upper-cased, and an empty input gives an empty
  // output.
  for (const Case& c : cases) EXPECT_EQ(FileSystemTypeName(c.mount_type), c.shown) << c.mount_type;
}
