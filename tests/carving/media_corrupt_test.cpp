/*
 * Hands each media fixture, cut short, followed by random bytes or with bytes mutated, straight to
 * its extractor through Harness::Extract, which copies it into memory of exactly its size so
 * AddressSanitizer catches stray reads, and checks that the returned position and any emitted file
 * stay within the candidate. The last test runs full scans instead, on images that end partway
 * through a fixture. Extractor output on stdout is captured and dropped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "carving/engine_state.h"
#include "carving/media_fixtures.h"
#include "carving/scanner.h"
#include "carving/search_spec.h"
#include "cdr/relumo_service.h"
#include "support/engine_harness.h"
#include "support/image_builder.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// The media entries registered as a search would, for calling their extractors directly.
struct Harness : EngineHarness {
  Harness() : EngineHarness(kMediaTypes) {}

  // Hands the candidate over in memory of exactly its size, the header header_at bytes in:
  // a read past its end (or before its start) is caught by AddressSanitizer.
  void Extract(SearchSpec* spec, const Bytes& candidate, u64 header_at, const char* what) {
    // The candidate must hold the whole header; a failed ASSERT returns from Extract before the
    // extractor runs.
    ASSERT_GE(candidate.size(), header_at + spec->header_length) << what;
    std::unique_ptr<unsigned char[]> memory(new unsigned char[candidate.size()]);
    memcpy(memory.get(), candidate.data(), candidate.size());
    byte* found = memory.get() + header_at;
    u64 available = candidate.size() - header_at;
    // Cleared so that emitted, checked below, counts only what this call produced.
    spec->emitted = 0;
    byte* r = extract_file(state(), static_cast<i64>(header_at), found, available, spec, 0);
    if (r != nullptr) {
      EXPECT_GT(r, found) << what;
      // The result may pass the available end by at most the header length: with 100 bytes
      // available and an 8-byte header, found + 108 is the limit.
      EXPECT_LE(r, found + available + spec->header_length) << what;
    }
    if (spec->emitted == 0) return;
    // The type folder's last file is taken as the one this call emitted.
    const sPodFile* file = spec->type_folder->last_file;
    EXPECT_EQ(file->offset, 0u) << what;
    EXPECT_LE(file->size, candidate.size()) << what;
  }
};

Bytes RandomBytes(std::mt19937* random, size_t n) {
  Bytes b(n);
  for (unsigned char& c : b) c = static_cast<unsigned char>((*random)());
  return b;
}

TEST(MediaCorrupt, EveryTruncationOfEveryFixture) {
  Harness h;
  testing::internal::CaptureStdout();
  for (const MediaFixture& f : kMediaFixtures) {
    SearchSpec* spec = h.Spec(f.type);
    Bytes bytes = MediaFile(f.file);
    // Every length from the header's end up: with header_at 4 and an 8-byte header, cuts run from
    // 12 to the file size.
    for (size_t cut = f.header_at + spec->header_length; cut <= bytes.size(); ++cut) {
      Bytes candidate(bytes.begin(), bytes.begin() + static_cast<long>(cut));
      h.Extract(spec, candidate, f.header_at, f.file);
    }
  }
  testing::internal::GetCapturedStdout();
}

TEST(MediaCorrupt, RandomBytesAfterAValidStart) {
  Harness h;
  std::mt19937 random(2024);
  testing::internal::CaptureStdout();
  for (const MediaFixture& f : kMediaFixtures) {
    SearchSpec* spec = h.Spec(f.type);
    Bytes bytes = MediaFile(f.file);
    for (size_t keep : {0, 8, 16, 32, 64, 128, 256}) {
      // Clamped to at least the header's end and at most the file: 0 becomes 12 for a header
      // ending at 12, and 256 becomes 200 for a 200-byte file.
      keep = std::min<size_t>(std::max<size_t>(keep, f.header_at + spec->header_length), bytes.size());
      for (int round = 0; round < 40; ++round) {
        Bytes candidate(bytes.begin(), bytes.begin() + static_cast<long>(keep));
        Bytes tail = RandomBytes(&random, random() % 3000);
        candidate.insert(candidate.end(), tail.begin(), tail.end());
        h.Extract(spec, candidate, f.header_at, f.file);
      }
    }
  }
  testing::internal::GetCapturedStdout();
}

// A few bytes changed anywhere (often in the structures at the start), then cut anywhere.
TEST(MediaCorrupt, MutatedAndCut) {
  Harness h;
  std::mt19937 random(77);
  const unsigned char extremes[] = {0x00, 0x01, 0x7f, 0x80, 0xff};
  testing::internal::CaptureStdout();
  for (const MediaFixture& f : kMediaFixtures) {
    SearchSpec* spec = h.Spec(f.type);
    Bytes bytes = MediaFile(f.file);
    size_t keep = f.header_at + spec->header_length;
    for (int round = 0; round < 400; ++round) {
      Bytes candidate = bytes;
      for (unsigned n = 1 + random() % 8; n > 0; --n) {
        // Half the changes fall in the first 96 bytes, or the whole file if shorter; positions
        // start at keep, so the header is never changed.
        size_t span = random() % 2 ? std::min<size_t>(96, bytes.size()) : bytes.size();
        size_t at = keep + random() % (span - keep);
        candidate[at] = random() % 2 ? extremes[random() % 5] : static_cast<unsigned char>(random());
      }
      // The cut leaves between keep and the full file size bytes.
      candidate.resize(keep + random() % (bytes.size() - keep + 1));
      h.Extract(spec, candidate, f.header_at, f.file);
    }
  }
  testing::internal::GetCapturedStdout();
}

// "moov" in the first bytes of a chunk: the atom's size field would lie before the chunk.
TEST(MediaCorrupt, QuickTimeHeaderAtTheChunkStartIsNotReadBefore) {
  Harness h;
  Bytes mov = MediaFile("moov.mov");
  // The first four bytes are dropped, and 0 to 3 zero bytes are put back before the rest, so the
  // header sits less than four bytes into memory.
  Bytes candidate(mov.begin() + 4, mov.end());
  for (u64 at = 0; at < 4; ++at) {
    Bytes shifted(at, 0);
    shifted.insert(shifted.end(), candidate.begin(), candidate.end());
    h.Extract(h.Spec("mov"), shifted, at, "moov at the chunk start");
  }
  // None of the four placements may emit a file.
  EXPECT_EQ(h.Spec("mov")->type_folder->first_file, nullptr);
}

// Through the whole engine: each candidate cut short at the very end of the input.
TEST(MediaCorrupt, TruncatedCandidateEndsTheImage) {
  std::mt19937 random(5);
  testing::internal::CaptureStdout();
  for (const MediaFixture& f : kMediaFixtures) {
    Bytes bytes = MediaFile(f.file);
    for (int round = 0; round < 6; ++round) {
      size_t cut = f.header_at + 4 + random() % (bytes.size() - f.header_at - 4);
      ImageBuilder image(round + 1);
      // Filling up to the file's start puts its header at 4096, and nothing is put after the cut
      // file.
      image.Fill(4096 - f.header_at);
      image.Put(4096 - f.header_at, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
      std::string path = image.Write(TempPath("truncated.img"));
      for (const char* mode : {"-q", "-v"})
        for (const Found& found : Scan(path, {"-Q", mode, "-t", kMediaTypes}))
          EXPECT_LE(found.offset + found.size, image.bytes().size()) << f.file << " " << cut;
    }
  }
  testing::internal::GetCapturedStdout();
}

}  // namespace
