/*
 * Checks FileUtil helpers against real folders in a ScratchDir: size text, single-level folder
 * creation with a mode, folder removal with and without recursion, and fopen-style opening.
 */
#include "common/file_util.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <wx/filename.h>

#include "common/scratch_dir.h"

namespace {

struct SizeCase {
  uint64_t bytes;
  const char* text;
};

TEST(FileUtilTest, SizeTextPicksTheLargestUnitBelowTheCount) {
  const uint64_t kKilo = 1024;
  // The unit is the largest power of 1024 not above the count, and GB is the top unit, so 5 TiB
  // prints as 5120.0 GB.
  const SizeCase cases[] = {
      {0, "0.0 B"},
      {1023, "1023.0 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {kKilo * kKilo - 1, "1024.0 KB"},  // rounds up but stays in KB
      {kKilo * kKilo, "1.0 MB"},
      {kKilo * kKilo * kKilo, "1.0 GB"},
      {5 * kKilo * kKilo * kKilo * kKilo, "5120.0 GB"},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(FileUtil::PTGetFormatSizeFromBytes(c.bytes), c.text) << c.bytes << " bytes";
  }
}

TEST(FileUtilTest, MkdirMakesOneFolderWithTheGivenMode) {
  ScratchDir scratch;
  const std::string folder = scratch.File("made");
  // With umask 0 the mode reaches the folder unmasked, so 0750 can be checked exactly; the old
  // mask is restored right after.
  const mode_t old_mask = umask(0);
  FileUtil::Mkdir(folder, 0750);
  // Mkdir creates no missing parents, as the final check shows.
  FileUtil::Mkdir(scratch.File("missing/child"), 0750);
  umask(old_mask);
  struct stat info;
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0750u);
  EXPECT_FALSE(wxFileName::DirExists(scratch.File("missing")));
}

TEST(FileUtilTest, RmdirRemovesContentsOnlyWhenRecursive) {
  ScratchDir scratch;
  const std::string top = scratch.File("top");
  ASSERT_TRUE(wxFileName::Mkdir(top + "/a/b", 0700, wxPATH_MKDIR_FULL));
  scratch.Write("top/file.txt", "x");
  scratch.Write("top/a/b/deep.bin", "yy");

  // Without the recursive flag, a folder that has content is kept and the call returns false.
  EXPECT_FALSE(FileUtil::Rmdir(top, 0));
  EXPECT_TRUE(wxFileName::FileExists(top + "/a/b/deep.bin"));

  EXPECT_TRUE(FileUtil::Rmdir(top, FileUtil::kRmdirRecursive));
  EXPECT_FALSE(wxFileName::DirExists(top));
}

TEST(FileUtilTest, WXfopenOpensLikeFopen) {
  ScratchDir scratch;
  const std::string path = scratch.Write("data.txt", "abc");
  FILE* file = FileUtil::WXfopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  char text[4] = {0};
  EXPECT_EQ(fread(text, 1, 3, file), 3u);
  fclose(file);
  EXPECT_STREQ(text, "abc");
  // A missing file gives null, as fopen does.
  EXPECT_EQ(FileUtil::WXfopen(scratch.File("none").c_str(), "r"), nullptr);
}

}  // namespace
