/*
 * Puts one media fixture before each successive 1 MiB boundary of an image, its header a set
 * number of bytes short of that boundary, and expects a media scan to report the same files
 * whether -k is 1 or 4.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carving/media_fixtures.h"
#include "support/image_builder.h"

namespace {

const u64 kMiB = 1048576;

// One fixture just before each 1 MiB boundary, its header `before_end` bytes before it.
std::string ImageAcrossChunks(u64 before_end, const char* name, std::vector<Found>* expected) {
  ImageBuilder image(13);
  u64 boundary = 0;
  for (const MediaFixture& f : kMediaFixtures) {
    boundary += kMiB;
    std::vector<unsigned char> bytes = MediaFile(f.file);
    // For the second fixture with before_end 512 and header_at 4, at = 2097152 - 512 - 4 =
    // 2096636.
    u64 at = boundary - before_end - f.header_at;
    image.Put(at, bytes);
    expected->push_back(ExpectedFound(f, at, bytes.size()));
  }
  // The image runs half a MiB past the last boundary.
  image.Fill(boundary + kMiB / 2);
  return image.Write(TempPath(name));
}

void ExpectSameWithEveryChunkSize(const std::string& path, const std::vector<std::string>& mode,
                                  const std::vector<Found>& expected) {
  for (const char* chunk : {"1", "4"}) {
    std::vector<std::string> options = mode;
    options.insert(options.end(), {"-k", chunk, "-t", kMediaTypes});
    EXPECT_EQ(Sorted(Scan(path, options)), expected) << "-k " << chunk;
  }
}

TEST(MediaChunkBoundary, QuickModeFileAtTheLastBlockOfAChunk) {
  std::vector<Found> expected;
  std::string path = ImageAcrossChunks(512, "last_block.img", &expected);
  ExpectSameWithEveryChunkSize(path, {"-Q", "-q"}, expected);
}

TEST(MediaChunkBoundary, HeaderAFewBytesBeforeTheChunkEnd) {
  // A header longer than 5 or 3 bytes crosses the 1 MiB boundary.
  for (u64 before_end : {5u, 3u}) {
    std::vector<Found> expected;
    std::string path = ImageAcrossChunks(before_end, "few_bytes.img", &expected);
    ExpectSameWithEveryChunkSize(path, {"-Q"}, expected);
  }
}

}  // namespace
