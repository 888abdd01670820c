/*
 * Tests RecoveryFile and CopyPodFile, which copy a found file's bytes from a source stream to an
 * output and report progress through a callback that can stop the copy. Medium serves an in-memory
 * image through a stdio cookie stream and records each seek. Calls and record log every progress
 * call and answer -2 at a chosen one. The fixture opens that stream before each test, closes it
 * afterwards, and names the output after the test. The cases cover the sector alignment of the
 * start, sizes and offsets past the end, stopping, an output that cannot be created, and missing
 * arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "cdr/copy_pod_file.h"
#include "cdr/relumo_service.h"
#include "support/image_builder.h"

namespace {

// A medium in memory that records where it is positioned and how much each read asks.
struct Medium {
  std::vector<unsigned char> bytes;
  // Only the seek callback sets this offset, and each read advances it.
  off64_t position = 0;
  std::vector<off64_t> seeks;
  FILE* Open() {
    cookie_io_functions_t io = {};
    io.read = [](void* c, char* buf, size_t size) -> ssize_t {
      Medium* m = static_cast<Medium*>(c);
      // Counts the bytes from position to the end, or 0 at or past the end, so a read there
      // returns 0, which is end of file.
      size_t left = m->position < static_cast<off64_t>(m->bytes.size())
                        ? m->bytes.size() - static_cast<size_t>(m->position)
                        : 0;
      size_t n = size < left ? size : left;
      memcpy(buf, m->bytes.data() + m->position, n);
      m->position += static_cast<off64_t>(n);
      return static_cast<ssize_t>(n);
    };
    io.seek = [](void* c, off64_t* offset, int whence) -> int {
      Medium* m = static_cast<Medium*>(c);
      // Only absolute seeks are served; a relative seek fails, so the code under test must seek
      // with SEEK_SET.
      if (whence != SEEK_SET) return -1;
      m->position = *offset;
      m->seeks.push_back(*offset);
      return 0;
    };
    FILE* f = fopencookie(this, "rb", io);
    // The stream is unbuffered, so each fseek reaches the seek callback and is logged in seeks,
    // and each fread goes straight to the read callback.
    setvbuf(f, nullptr, _IONBF, 0);
    return f;
  }
};

struct Calls {
  std::vector<std::pair<uint64_t, uint64_t>> seen;
  int stop_at = -1;  // the call that answers -2
};

// Logs (total, done) and returns -2 at the call whose index, counting from 0, equals stop_at; with
// stop_at at -1 it never stops.
int record(uint64_t total, uint64_t done, sPodFile*, void* userdata) {
  Calls* calls = static_cast<Calls*>(userdata);
  calls->seen.emplace_back(total, done);
  return static_cast<int>(calls->seen.size()) - 1 == calls->stop_at ? -2 : 0;
}

sPodFile FileAt(uint64_t offset, uint64_t size) {
  sPodFile f = {};
  f.offset = offset;
  f.size = size;
  // Every test file uses 512-byte blocks, which the expected seek positions below assume.
  f.block_size = 512;
  return f;
}

std::vector<unsigned char> Slice(const std::vector<unsigned char>& v, size_t from, size_t n) {
  return std::vector<unsigned char>(v.begin() + static_cast<long>(from),
                                    v.begin() + static_cast<long>(from + n));
}

class RecoveryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImageBuilder b(7);
    b.Fill(8192);
    medium.bytes = b.bytes();
    source = medium.Open();
    out = TempPath(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   ".out");
  }
  void TearDown() override { fclose(source); }
  // No service is passed; progress goes to record with this test's Calls.
  int Recover(sPodFile* f) { return RecoveryFile(nullptr, f, out.c_str(), source, record, &calls); }

  Medium medium;
  FILE* source = nullptr;
  std::string out;
  Calls calls;
};

}  // namespace

// The source is positioned at 512 and the 488 bytes before the file are dropped.
TEST_F(RecoveryFileTest, OffsetInsideASectorReadsFromTheSectorStart) {
  sPodFile f = FileAt(1000, 3000);
  EXPECT_EQ(Recover(&f), 1);
  ASSERT_FALSE(medium.seeks.empty());
  EXPECT_EQ(medium.seeks.front(), 512);
  EXPECT_EQ(ReadWholeFile(out), Slice(medium.bytes, 1000, 3000));
  // One call before each block of at most 1024 bytes, with the size and what is left.
  std::vector<std::pair<uint64_t, uint64_t>> expected = {{3000, 3000}, {3000, 1976}, {3000, 952}};
  EXPECT_EQ(calls.seen, expected);
}

TEST_F(RecoveryFileTest, AlignedOffsetSeeksStraightThere) {
  sPodFile f = FileAt(1024, 100);
  EXPECT_EQ(Recover(&f), 1);
  EXPECT_EQ(medium.seeks.front(), 1024);
  EXPECT_EQ(ReadWholeFile(out), Slice(medium.bytes, 1024, 100));
}

TEST_F(RecoveryFileTest, SizeZeroMakesAnEmptyFileWithoutCallbacks) {
  sPodFile f = FileAt(512, 0);
  // A zero size still creates the output file, empty, and never calls back.
  EXPECT_EQ(Recover(&f), 1);
  struct stat st;
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_TRUE(calls.seen.empty());
}

TEST_F(RecoveryFileTest, SizePastTheEndOfTheMediumStopsThere) {
  sPodFile f = FileAt(7000, 5000);
  EXPECT_EQ(Recover(&f), 1);
  // Only 8192 - 7000 = 1192 bytes exist after the offset, and exactly those are written.
  EXPECT_EQ(ReadWholeFile(out), Slice(medium.bytes, 7000, 1192));
}

TEST_F(RecoveryFileTest, OffsetPastTheEndGivesAnEmptyFile) {
  sPodFile f = FileAt(9000, 100);
  EXPECT_EQ(Recover(&f), 1);
  // Offset 9000 lies beyond the 8192 bytes; the copy still reports success with nothing written.
  EXPECT_TRUE(ReadWholeFile(out).empty());
}

TEST_F(RecoveryFileTest, StopBeforeTheFirstBlockLeavesAnEmptyFile) {
  // The first call answers -2 before any block is read, so the output exists but stays empty and
  // the result is still 1.
  calls.stop_at = 0;
  sPodFile f = FileAt(0, 4000);
  EXPECT_EQ(Recover(&f), 1);
  EXPECT_TRUE(ReadWholeFile(out).empty());
  EXPECT_EQ(calls.seen.size(), 1u);
}

TEST_F(RecoveryFileTest, StopLaterKeepsTheBlocksCopied) {
  // Calls 0 and 1 let two 1024-byte blocks through, and call 2 stops the copy, leaving 2048 bytes.
  calls.stop_at = 2;
  sPodFile f = FileAt(0, 4000);
  EXPECT_EQ(Recover(&f), 1);
  EXPECT_EQ(ReadWholeFile(out), Slice(medium.bytes, 0, 2048));
}

TEST_F(RecoveryFileTest, OutputThatCannotBeCreatedIsSkipped) {
  sPodFile f = FileAt(0, 100);
  std::string bad = TempPath("no-such-folder/x.jpg");
  // An output that cannot be opened counts as done (1), returned before any seek or callback.
  EXPECT_EQ(RecoveryFile(nullptr, &f, bad.c_str(), source, record, &calls), 1);
  EXPECT_TRUE(calls.seen.empty());
  EXPECT_TRUE(medium.seeks.empty());
}

// The cases the callers never make fail without touching anything.
TEST_F(RecoveryFileTest, MissingCallbackOrSourceFailsAndCreatesNothing) {
  sPodFile f = FileAt(0, 100);
  // Each of these returns 0 and leaves no output file behind.
  EXPECT_EQ(RecoveryFile(nullptr, &f, out.c_str(), source, nullptr, nullptr), 0);
  EXPECT_EQ(RecoveryFile(nullptr, &f, out.c_str(), nullptr, record, &calls), 0);
  EXPECT_EQ(RecoveryFile(nullptr, nullptr, out.c_str(), source, record, &calls), 0);
  struct stat st;
  EXPECT_NE(stat(out.c_str(), &st), 0);
  EXPECT_TRUE(medium.seeks.empty());
}

TEST(CopyPodFile, WritesIntoTheCallersStream) {
  ImageBuilder b(3);
  b.Fill(4096);
  std::string image = b.Write(TempPath("copy_stream.img"));
  FILE* source = fopen(image.c_str(), "rb");
  std::string path = TempPath("copy_stream.out");
  FILE* out = fopen(path.c_str(), "wb");
  // The output already holds four bytes; the copy writes after them and neither rewinds nor
  // truncates the stream.
  fputs("kept", out);
  // An unaligned offset, 700, whose output must match bytes 700 to 2699 of the image.
  sPodFile f = FileAt(700, 2000);
  EXPECT_EQ(CopyPodFile(&f, out, source, [](uint64_t, uint64_t, sPodFile*, void*) { return 0; },
                        nullptr),
            1);
  fclose(out);
  fclose(source);
  std::vector<unsigned char> expected = {'k', 'e', 'p', 't'};
  std::vector<unsigned char> body = Slice(b.bytes(), 700, 2000);
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(ReadWholeFile(path), expected);
}
