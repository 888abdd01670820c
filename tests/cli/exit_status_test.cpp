/*
 * Runs the built command-line program as a child process and checks its exit status and messages.
 * Argument mistakes and an output folder on the scanned medium give 2. A source or output folder
 * the program cannot use gives 1. Help, the device table and successful scans give 0. Small images
 * are written by ImageBuilder under TempPath. Tests that need a block device, mkfs.ext4 or a
 * mountable image skip themselves when the machine cannot provide one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include "cdr/block_device_sysfs.h"
#include "cdr/loop_device.h"
#include "cli/output_on_medium.h"
#include "run_relumo.h"
#include "support/image_builder.h"

namespace {

// True for anything stat can see, file or folder, so it also catches a partly created output
// folder.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string SmallImage(const std::string& name) {
  ImageBuilder b;
  // The same 64 KiB filler image serves the empty-scan test, which expects no file to be found in
  // it.
  b.Fill(64 * 1024);
  return b.Write(TempPath(name));
}

// The block device that holds the test's scratch folder, when there is one in /dev.
std::string ScratchDevice() {
  struct stat st;
  // TempPath("") names the scratch folder itself, and its st_dev is the device number of the file
  // system holding it.
  if (stat(TempPath("").c_str(), &st) != 0) return "";
  std::string name = BlockDeviceName(st.st_dev);
  std::string path = "/dev/" + name;
  struct stat dev;
  // An empty name, or a /dev entry that is missing or is not a block device, yields "", which
  // makes the caller skip.
  if (name.empty() || stat(path.c_str(), &dev) != 0 || !S_ISBLK(dev.st_mode)) return "";
  return path;
}

}  // namespace

TEST(RelumoExitStatus, UsageErrorsAreTwo) {
  std::string image = SmallImage("usage.img");
  // Each case is a usage mistake: no command, a command without a source, an unknown --type word,
  // two sources, --out without a value, and an extra word after devices.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"rescue"},
      {"scan"},
      {"scan", image, "--type", "films"},
      {"scan", image, image},
      {"scan", image, "--out"},
      {"devices", "extra"},
  };
  for (const auto& args : cases) {
    RunResult r = RunRelumo(args);
    // The last argument labels a failing case; the empty case has none, so it prints "(none)".
    EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args.back());
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
    // Usage errors write only to standard error.
    EXPECT_TRUE(r.out.empty());
  }
  // --help is not an error: it returns 0 and prints the usage text on standard output.
  RunResult help = RunRelumo({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("relumo scan SOURCE"), std::string::npos);
}

TEST(RelumoExitStatus, SourcesThatCannotBeScannedAreOne) {
  std::string folder = TempPath("a-folder");
  // The folder exists but is not an image or device the scan can read.
  mkdir(folder.c_str(), 0700);
  for (const std::string& source : {TempPath("missing.img"), folder}) {
    RunResult r = RunRelumo({"scan", source});
    EXPECT_EQ(r.status, 1) << source;
    // The message must name the failing path.
    EXPECT_NE(r.err.find(source), std::string::npos) << r.err;
  }
}

TEST(RelumoExitStatus, AnOutputFolderThatCannotBeMadeIsOne) {
  std::string image = SmallImage("blocked.img");
  // The image is a regular file, so no folder can be created below it.
  RunResult r = RunRelumo({"scan", image, "--out", image + "/inside"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot create"), std::string::npos) << r.err;
}

TEST(RelumoExitStatus, AnEmptyImageScansToNothing) {
  std::string image = SmallImage("empty.img");
  RunResult r = RunRelumo({"scan", image, "--out", TempPath("empty-out"), "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  // With --json the report goes to standard output, and an empty files array means nothing was
  // found.
  EXPECT_NE(r.out.find("\"files\":[]"), std::string::npos) << r.out;
}

TEST(RelumoDevices, PrintsTheDeviceTable) {
  RunResult r = RunRelumo({"devices"});
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind at position 0 checks that the output begins with the table header.
  EXPECT_EQ(r.out.rfind("DEVICE / PARTITION", 0), 0u) << r.out;
}

// Writing the recovered files onto the medium being scanned would overwrite them.
TEST(OutputOnMedium, RefusesTheScannedDevice) {
  std::string device = ScratchDevice();
  if (device.empty()) GTEST_SKIP() << "the scratch folder is not on a block device here";
  std::string out = TempPath("same-device/out");
  RunResult r = RunRelumo({"scan", device, "--out", out});
  // Refusal shares status 2 with usage errors, and it must happen before the output folder is
  // created, as the Exists check confirms.
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("refusing"), std::string::npos) << r.err;
  EXPECT_FALSE(Exists(out));
}

TEST(OutputOnMedium, AllowsAnotherFolderBesideAnImage) {
  std::string image = SmallImage("beside.img");
  // A folder beside an image file is allowed, and so is a relative path.
  EXPECT_EQ(OutputOnMediumReason(image, TempPath("beside-out")), "");
  EXPECT_EQ(OutputOnMediumReason(image, "relative/out"), "");
}

TEST(OutputOnMedium, RefusesTheImagesOwnFileSystem) {
  std::string image = TempPath("own.img");
  // An 8 MiB file formatted as ext4, so that it can be mounted through a loop device.
  if (!RunCommand("truncate -s 8M '" + image + "' && mkfs.ext4 -q '" + image + "'"))
    GTEST_SKIP() << "mkfs.ext4 is not installed";
  LoopDevice loop(image);
  std::string mount_point = TempPath("own");
  if (!loop.attached() || !loop.Mount(mount_point)) GTEST_SKIP() << "cannot mount an image here";
  std::string inside = mount_point + "/rescued/deeper";
  // Both the image file and its loop device must be refused, because writing into the mounted file
  // system would change either one.
  for (const std::string& source : {image, loop.device()}) {
    RunResult r = RunRelumo({"scan", source, "--out", inside});
    EXPECT_EQ(r.status, 2) << source << ": " << r.err;
    // Not even the first missing level of the output path may be created before the refusal.
    EXPECT_FALSE(Exists(mount_point + "/rescued")) << source;
  }
  // The same loop device with an output folder outside the mount is accepted.
  RunResult elsewhere = RunRelumo({"scan", loop.device(), "--out", TempPath("elsewhere")});
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
}
