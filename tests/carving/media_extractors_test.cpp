/*
 * Places real media fixtures in generated images and checks that each one is found at its offset
 * with its exact size, both alone and all together, in both scan modes. Offsets are chosen so that
 * the header each type is met at lands on a fixed block position. ExpectedFound turns an offset
 * and a size into the record the scan should make.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carving/media_fixtures.h"
#include "support/image_builder.h"

namespace {

// Each scan runs once with -q and once without; a failing check prints the mode list's size, 2 or
// 1, to tell the two apart.
const std::vector<std::vector<std::string>> kModes = {{"-Q", "-q"}, {"-Q"}};

std::vector<std::string> With(std::vector<std::string> options, const std::string& types) {
  options.push_back("-t");
  options.push_back(types);
  return options;
}

TEST(MediaExtractors, EachTypeAloneIsFoundWithItsExactSize) {
  for (const MediaFixture& f : kMediaFixtures) {
    std::vector<unsigned char> bytes = MediaFile(f.file);
    ASSERT_GT(bytes.size(), 100u) << f.file;
    ImageBuilder image(7);
    image.Fill(16384);
    // Puts the header the scanner meets at 4096: the file starts at 4096 for most fixtures and at
    // 4092 for QuickTime, whose expected name is then 7.mov.
    u64 at = 4096 - f.header_at;
    image.Put(at, bytes);
    std::string path = image.Write(TempPath("alone.img"));
    for (const std::vector<std::string>& mode : kModes) {
      std::vector<Found> found = Scan(path, With(mode, f.type));
      EXPECT_EQ(found, std::vector<Found>{ExpectedFound(f, at, bytes.size())})
          << f.file << " " << mode.size();
    }
  }
}

TEST(MediaExtractors, AllTypesInOneImage) {
  ImageBuilder image(11);
  std::vector<Found> expected;
  u64 slot = 0;
  for (const MediaFixture& f : kMediaFixtures) {
    std::vector<unsigned char> bytes = MediaFile(f.file);
    // Slot n puts the header at n * 8192 + 512, so the first goes to 8704; files placed 8192 apart
    // must each be shorter than that to stay apart.
    u64 at = (++slot) * 8192 + 512 - f.header_at;
    image.Put(at, bytes);
    expected.push_back(ExpectedFound(f, at, bytes.size()));
  }
  // After the eleven fixtures slot is 11, so the image is 13 * 8192 = 106496 bytes, one slot past
  // the last file.
  image.Fill((slot + 2) * 8192);
  std::string path = image.Write(TempPath("all_media.img"));
  for (const std::vector<std::string>& mode : kModes)
    EXPECT_EQ(Sorted(Scan(path, With(mode, kMediaTypes))), expected) << mode.size();
}

// The "rif" entry accepts both kinds and names each file by what it is.
TEST(MediaExtractors, RiffEntryNamesEachFileByItsKind) {
  std::vector<unsigned char> avi = MediaFile("video.avi");
  std::vector<unsigned char> wav = MediaFile("sound.wav");
  ImageBuilder image(3);
  // The offsets give the names: 1024 / 512 = 2, 8192 / 512 = 16 and 16384 / 512 = 32.
  image.Put(1024, wav);
  image.Put(8192, avi);
  image.Put(16384, wav);
  image.Fill(24576);
  std::string path = image.Write(TempPath("rif.img"));
  EXPECT_EQ(Scan(path, {"-Q", "-q", "-t", "rif"}),
            (std::vector<Found>{{"rif", "2.wav", 1024, wav.size()},
                                {"rif", "16.avi", 8192, avi.size()},
                                {"rif", "32.wav", 16384, wav.size()}}));
}

}  // namespace
