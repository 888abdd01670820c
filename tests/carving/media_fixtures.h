#ifndef RELUMO_TESTS_CARVING_MEDIA_FIXTURES_H
#define RELUMO_TESTS_CARVING_MEDIA_FIXTURES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carving/engine_types.h"
#include "support/image_builder.h"

// A real file of tests/data/media and how the engine should report it.
struct MediaFixture {
  const char* file;
  const char* type;       // name given to "-t"
  const char* extension;  // folder and extension of the found file
  u64 header_at;          // bytes from the file's start to the header the scanner meets
};

// QuickTime's header is the first atom's type, 4 bytes into the file.
const MediaFixture kMediaFixtures[] = {
    {"exif.jpg", "jpg", "jpg", 0},    {"jfif.jpg", "jpg", "jpg", 0},
    {"image.png", "png", "png", 0},   {"gif87a.gif", "gif", "gif", 0},
    {"gif89a.gif", "gif", "gif", 0},  {"image.bmp", "bmp", "bmp", 0},
    {"mpeg1.mpg", "mpg", "mpg", 0},   {"video.avi", "avi", "avi", 0},
    {"sound.wav", "wav", "wav", 0},   {"video.wmv", "wmv", "wmv", 0},
    {"moov.mov", "mov", "mov", 4},
};

// Every type above, registered once each.
const char* const kMediaTypes = "jpg,png,gif,bmp,mpg,avi,wav,wmv,mov";

inline std::vector<unsigned char> MediaFile(const std::string& name) {
  return ReadWholeFile(std::string(RELUMO_TEST_DATA) + "/media/" + name);
}

// The record a scan should make for a file of this fixture starting at offset.
inline Found ExpectedFound(const MediaFixture& f, u64 offset, u64 size) {
  return {f.extension, std::to_string(offset / 512) + "." + f.extension, offset, size};
}

// SearchImage without the size probe's line on standard error.
inline std::vector<Found> Scan(const std::string& image, const std::vector<std::string>& options) {
  testing::internal::CaptureStderr();
  std::vector<Found> found = SearchImage(image, options);
  testing::internal::GetCapturedStderr();
  return found;
}

inline std::vector<Found> Sorted(std::vector<Found> found) {
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.offset < b.offset; });
  return found;
}

#endif
