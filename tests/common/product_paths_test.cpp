/*
 * Tests the application path helpers: the executable folder cut from a path, the run folder, the
 * fixed product facts, and the per-user support and temporary folders made by InitMacAppConfig.
 * AppConfigTest points XDG_DATA_HOME and TMPDIR into a ScratchDir, then clears kAppSupportDir and
 * kAppTempDir afterwards, so each test starts from empty globals. The temporary-folder tests check
 * that an existing path that is a symbolic link, or that belongs to another user, is not used.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include <wx/filename.h>

#include "common/app_config.h"
#include "common/app_util.h"
#include "common/build_config.h"
#include "common/product_info.h"
#include "common/product_paths.h"
#include "common/scratch_dir.h"

namespace {

TEST(AppUtilTest, DirectoryOfExecutableCutsAtTheLastSlash) {
  EXPECT_EQ(AppUtil::DirectoryOfExecutable("/Applications/X.app/Contents/MacOS/X"),
            "/Applications/X.app/Contents/MacOS");
  // Backslashes become forward slashes before the cut at the last separator.
  EXPECT_EQ(AppUtil::DirectoryOfExecutable("C:\\Relumo\\bin\\Relumo.exe"), "C:/Relumo/bin");
}

TEST(AppUtilTest, RunDirectoryIsWhereThisProgramLies) {
  // The test binary runs from the tests folder of the build tree.
  EXPECT_EQ(AppUtil::getAppRunDirectory(), RELUMO_BUILD_DIR "/tests");
}

TEST(ProductInfoTest, FixedFacts) {
  EXPECT_EQ(GetProductAlias(), "Tarnwick Relumo for Mac");
  EXPECT_EQ(GetWholeProductAlias(), GetProductAlias());
  EXPECT_EQ(GetProductVersion(), "2.1.15");
  EXPECT_EQ(IsSupportFixedDisk(), 0);
}

// Points the per-user folders into a scratch folder for one test.
class AppConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", scratch_.File("data").c_str(), 1);
    setenv("TMPDIR", scratch_.File("tmp").c_str(), 1);
    mkdir(scratch_.File("tmp").c_str(), 0700);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("TMPDIR");
    // These globals outlive a test, so clearing them stops the next test from seeing this one's
    // folders.
    kAppSupportDir.clear();
    kAppTempDir.clear();
  }

  // The expected temporary folder is the bundle id placed under TMPDIR.
  std::string TempName() const { return scratch_.File("tmp/") + kAppBundleId; }

  ScratchDir scratch_;
};

TEST_F(AppConfigTest, MakesTheSupportAndTemporaryFolders) {
  InitMacAppConfig();
  EXPECT_EQ(kAppSupportDir, scratch_.File("data/") + kAppBundleId);
  EXPECT_TRUE(wxFileName::DirExists(kAppSupportDir));
  EXPECT_EQ(kAppTempDir, TempName());
  struct stat info;
  ASSERT_EQ(stat(TempName().c_str(), &info), 0);
  // The temporary folder must be private to the user, with mode 0700.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  EXPECT_EQ(GetLanguageFilePath(), kAppSupportDir + "/language.txt");
  EXPECT_EQ(GetHelperVersionFilePath(), kAppSupportDir + "/version.txt");
  EXPECT_EQ(GetProductWorkingDir(), kAppSupportDir);
  EXPECT_EQ(GetProductOptionFile(), RELUMO_BUILD_DIR "/option.cfg");
  EXPECT_EQ(GetSkinDescriptionPath(), RELUMO_BUILD_DIR "/Themes/face.xml");

  InitMacAppConfig();  // a second start finds both folders in place
  EXPECT_EQ(kAppTempDir, TempName());
}

TEST_F(AppConfigTest, TemporaryFolderThatIsNotThisUsersIsNotUsed) {
  // A link with the temporary folder's name, pointing at the scratch folder, occupies the place
  // where the program would create its own.
  ASSERT_EQ(symlink(scratch_.path().c_str(), TempName().c_str()), 0);
  InitMacAppConfig();
  EXPECT_NE(kAppTempDir, TempName());
  // The replacement folder's name starts with the expected name followed by a dash.
  EXPECT_EQ(kAppTempDir.find(TempName() + "-"), 0u);
  struct stat info;
  // lstat reports a link itself rather than its target, so a link here would fail the directory
  // check.
  ASSERT_EQ(lstat(kAppTempDir.fn_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_uid, geteuid());
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(AppConfigTest, TemporaryFolderOfAnotherUserIsNotUsed) {
  // Changing a folder's owner requires root.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a folder for another user";
  ASSERT_EQ(mkdir(TempName().c_str(), 0777), 0);
  // Hands the folder to a different user id, so it exists but is not this user's.
  ASSERT_EQ(chown(TempName().c_str(), 65534, 65534), 0);
  InitMacAppConfig();
  EXPECT_NE(kAppTempDir, TempName());
  EXPECT_TRUE(wxFileName::DirExists(kAppTempDir));
}

}  // namespace
