/*
 * Runs the search command and search_stream over generated images that hold bare ELF and other
 * headers. The tests check offsets, names, dump sizes, chunking, progress callbacks, stopping,
 * standard input, several inputs, lifted indirect blocks and unreadable sectors. SearchRecording
 * passes Record as the callback with a Calls object as userdata, so a test sees every progress and
 * file call and can ask the search to stop after a set count. The last test wraps a FailingMedium
 * in a cookie FILE and hands it to search_stream directly.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "carving/engine_state.h"
#include "carving/input_stream.h"
#include "carving/search.h"
#include "carving/search_spec.h"
#include "cdr/relumo_service.h"
#include "support/engine_harness.h"
#include "support/image_builder.h"

namespace {

const std::vector<unsigned char> kElf = {0x7f, 'E', 'L', 'F'};
const std::vector<unsigned char> kReg = {'r', 'e', 'g', 'f'};
const u64 kMiB = 1048576;

// What the callback saw during one search.
struct Calls {
  std::vector<std::pair<u64, u64>> progress;
  std::vector<std::pair<u64, std::string>> files;  // (total, name)
  int stop_after = -1;                             // calls before asking to stop
  int calls = 0;
};

// A call with a file records its total and name; any other call records the total and the bytes
// done. Once calls exceeds stop_after it returns -2, so stop_after 0 stops at the first call, 3
// stops at the fourth, and -1 never stops.
int Record(uint64_t total, uint64_t done, sPodFile* file, void* userdata) {
  Calls* c = static_cast<Calls*>(userdata);
  c->calls++;
  if (file != nullptr)
    c->files.push_back({total, file->name});
  else
    c->progress.push_back({total, done});
  if (c->stop_after >= 0 && c->calls > c->stop_after) return -2;
  return 0;
}

std::vector<Found> SearchRecording(const std::vector<std::string>& args, Calls* calls) {
  std::vector<std::string> all = args;
  all.insert(all.begin(), "search");
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  sPodDir* partition = NewPodDir(nullptr, "partition");
  testing::internal::CaptureStderr();
  // Its return value is ignored; the folders made under partition are collected before the tree is
  // freed.
  search(static_cast<int>(all.size()), argv.data(), partition, Record, calls);
  testing::internal::GetCapturedStderr();
  std::vector<Found> found = CollectFound(partition);
  FreeDeviceList(partition);
  return found;
}

TEST(Scanner, NamesCarryTheSectorNumberAndOffsetsTheBytes) {
  ImageBuilder image;
  image.Fill(2 * kMiB);
  image.Put(kMiB, kElf);
  image.Put(kMiB + 512, {0xff, 0xd8, 0xff, 0x00});  // no JPEG behind it: dumped in write-all mode
  std::string path = image.Write(TempPath("named.img"));
  // Found names are the start sector, so 1048576 / 512 = 2048. In write-all mode each header is
  // dumped, here 1048576 and 1048576 - 512 bytes.
  std::vector<Found> found = SearchImage(path, {"-q", "-a", "-t", "elf,jpg"});
  EXPECT_EQ(found, (std::vector<Found>{{"elf", "2048.elf", kMiB, kMiB},
                                       {"jpg", "2049.jpg", kMiB + 512, kMiB - 512}}));
}

TEST(Scanner, QuickModeLooksOnlyAtBlockBoundaries) {
  ImageBuilder image;
  image.Fill(64 * 1024);
  image.Put(1000, kElf);
  std::string path = image.Write(TempPath("unaligned.img"));
  // 1000 is not on a block boundary, so quick mode misses it; the full scan names it 1000 / 512 =
  // 1 and dumps 65536 - 1000 = 64536 bytes.
  EXPECT_TRUE(SearchImage(path, {"-q", "-a", "-t", "elf"}).empty());
  std::vector<Found> found = SearchImage(path, {"-a", "-t", "elf"});
  ASSERT_EQ(found.size(), 1u);
  // The quotient is truncated; the offset stays exact; the dump runs to the end.
  EXPECT_EQ(found[0], (Found{"elf", "1.elf", 1000, 64 * 1024 - 1000}));
}

TEST(Scanner, HeadersWithoutExtractorYieldNothingUnlessWritingAll) {
  ImageBuilder image;
  image.Fill(8192);
  image.Put(512, kReg);
  image.Put(4096, kElf);
  std::string path = image.Write(TempPath("noextract.img"));
  // Without -a nothing is found for these headers. With it, each header is dumped to the image
  // end, 8192 - 512 = 7680 bytes for reg, and the results are listed in -t order even though reg
  // lies lower.
  EXPECT_TRUE(SearchImage(path, {"-q", "-t", "elf,reg"}).empty());
  std::vector<Found> found = SearchImage(path, {"-q", "-a", "-t", "elf,reg"});
  EXPECT_EQ(found, (std::vector<Found>{{"elf", "8.elf", 4096, 4096}, {"reg", "1.reg", 512, 7680}}));
}

TEST(Scanner, ResultsDoNotDependOnTheChunkSize) {
  ImageBuilder image;
  image.Fill(6 * kMiB);
  // kMiB - 2 and 2 * kMiB - 1 straddle a 1 MiB boundary; only kMiB - 512 and 3 * kMiB are met in
  // quick mode, hence 2 findings against 5.
  const u64 offsets[] = {kMiB - 512, kMiB - 2, 2 * kMiB - 1, 3 * kMiB, 5 * kMiB + 100};
  for (u64 off : offsets) image.Put(off, kElf);
  std::string path = image.Write(TempPath("chunks.img"));
  for (const char* quick : {"-q", "-v"}) {
    std::vector<Found> one = SearchImage(path, {quick, "-a", "-k", "1", "-t", "elf"});
    std::vector<Found> four = SearchImage(path, {quick, "-a", "-k", "4", "-t", "elf"});
    EXPECT_EQ(one, four) << quick;
    EXPECT_EQ(one.size(), std::string(quick) == "-q" ? 2u : 5u) << quick;
    // Dumps stop at 1 MiB or at the image end, whichever comes first: the header at 5 MiB + 100
    // gets 1 MiB - 100 bytes.
    for (const Found& f : one) EXPECT_EQ(f.size, std::min(kMiB, 6 * kMiB - f.offset)) << f.name;
  }
}

TEST(Scanner, ProgressCarriesTheInputSizeAndFilesCarryZero) {
  ImageBuilder image;
  image.Fill(1000);
  image.Put(0, kElf);
  std::string path = image.Write(TempPath("small.img"));
  Calls calls;
  SearchRecording({"-q", "-a", "-t", "elf", "-i", path}, &calls);
  ASSERT_FALSE(calls.progress.empty());
  // Every progress call carries the 1000-byte input size, the last one reports all 1000 bytes
  // done, and the file call's total is 0.
  for (const auto& p : calls.progress) EXPECT_EQ(p.first, 1000u);
  EXPECT_EQ(calls.progress.back().second, 1000u);
  ASSERT_EQ(calls.files.size(), 1u);
  EXPECT_EQ(calls.files[0], (std::pair<u64, std::string>{0, "0.elf"}));
}

TEST(Scanner, StopAtTheFirstCallSearchesNothing) {
  ImageBuilder image;
  image.Fill(64 * 1024);
  image.Put(0, kElf);
  std::string path = image.Write(TempPath("stop.img"));
  Calls calls;
  // Record asks to stop at the very first call.
  calls.stop_after = 0;
  EXPECT_TRUE(SearchRecording({"-q", "-a", "-t", "elf", "-i", path}, &calls).empty());
  EXPECT_TRUE(calls.files.empty());
  EXPECT_EQ(calls.calls, 2);  // the chunk's first call, then the one after the chunk
}

TEST(Scanner, StopKeepsWhatWasFound) {
  ImageBuilder image;
  image.Fill(12 * kMiB);
  image.Put(0, kElf);
  image.Put(9 * kMiB, kElf);
  std::string path = image.Write(TempPath("stoplater.img"));
  Calls calls;
  // Stopping at the fourth call keeps the file found at 0 but not the one at 9 MiB.
  calls.stop_after = 3;
  std::vector<Found> found = SearchRecording({"-q", "-a", "-t", "elf", "-i", path}, &calls);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].offset, 0u);
}

TEST(Scanner, StandardInputIsScannedWithTotalZero) {
  ImageBuilder image;
  image.Fill(4096);
  image.Put(1024, kElf);
  std::string path = image.Write(TempPath("stdin.img"));
  // Standard input is pointed at the image file and restored afterwards; clearerr drops any
  // end-of-file state left on stdin, both before and after the search.
  int saved = dup(0);
  int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  dup2(fd, 0);
  close(fd);
  clearerr(stdin);
  Calls calls;
  // Without -i the search reads standard input, and every progress total is then 0.
  std::vector<Found> found = SearchRecording({"-q", "-a", "-t", "elf"}, &calls);
  dup2(saved, 0);
  close(saved);
  clearerr(stdin);
  ASSERT_EQ(found.size(), 1u);
  // 1024 / 512 = 2, and the dump runs to the end: 4096 - 1024 = 3072 bytes.
  EXPECT_EQ(found[0], (Found{"elf", "2.elf", 1024, 3072}));
  for (const auto& p : calls.progress) EXPECT_EQ(p.first, 0u);
}

TEST(Scanner, EveryOpenableArgumentIsAnInputInOrder) {
  ImageBuilder a, b;
  a.Fill(2048);
  a.Put(512, kElf);
  b.Fill(2048);
  b.Put(1024, kElf);
  std::string first = a.Write(TempPath("first.img"));
  std::string second = b.Write(TempPath("second.img"));
  Calls calls;
  // Both paths after -i are inputs, scanned in the order given; each finding keeps its offset
  // within its own file.
  std::vector<Found> found = SearchRecording({"-q", "-a", "-t", "elf", "-i", first, second}, &calls);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].offset, 512u);
  EXPECT_EQ(found[1].offset, 1024u);
}

TEST(Scanner, IndirectBlockIsLiftedForTheCandidateAndPutBackWhole) {
  // An indirect block at 12 blocks of 4096 whose first entry reads 1f 8b: the gzip header.
  std::vector<unsigned char> bytes(61440, 0);
  std::copy(kElf.begin(), kElf.end(), bytes.begin());
  const unsigned char block[] = {0x1f, 0x8b, 0, 0, 0x20, 0x8b, 0, 0};
  std::copy(block, block + sizeof block, bytes.begin() + 12 * 4096);
  ImageBuilder image;
  image.Put(0, bytes);
  std::string path = image.Write(TempPath("indirect.img"));
  // The elf dump comes out one 4096-byte block short of the image, 57344 bytes. The gz header at
  // 49152 is named 96 and dumped for the remaining 12288.
  std::vector<Found> found = SearchImage(path, {"-a", "-d", "-t", "elf,gz"});
  EXPECT_EQ(found, (std::vector<Found>{{"elf", "0.elf", 0, 61440 - 4096},
                                       {"gz", "96.gz", 49152, 61440 - 49152}}));
}

// A medium whose bytes in [bad_from, bad_to) cannot be read.
struct FailingMedium {
  std::vector<unsigned char> bytes;
  u64 bad_from;
  u64 bad_to;
  // The current position, moved by reads and seeks alike.
  off_t pos = 0;
};

// A read that touches any byte of the bad range fails as a whole with EIO and leaves the position
// where it was. Otherwise it copies up to the end of bytes, advances, and returns 0 at the end.
ssize_t FailingRead(void* cookie, char* buf, size_t size) {
  FailingMedium* m = static_cast<FailingMedium*>(cookie);
  u64 from = static_cast<u64>(m->pos);
  u64 to = std::min<u64>(from + size, m->bytes.size());
  if (from < m->bad_to && to > m->bad_from) {
    errno = EIO;
    return -1;
  }
  memcpy(buf, m->bytes.data() + from, to - from);
  m->pos = static_cast<off_t>(to);
  return static_cast<ssize_t>(to - from);
}

// Sets the position from the start, the current position or the end, and reports it back through
// offset; no bound is checked.
int FailingSeek(void* cookie, off64_t* offset, int whence) {
  FailingMedium* m = static_cast<FailingMedium*>(cookie);
  off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->bytes.size();
  m->pos = static_cast<off_t>(base + *offset);
  *offset = m->pos;
  return 0;
}

TEST(Scanner, BadSectorsReadAsZerosAndTheScanGoesOn) {
  ImageBuilder image;
  image.Fill(3 * kMiB);
  image.Put(512, kElf);
  image.Put(kMiB + 4096, kElf);  // inside the unreadable run
  image.Put(2 * kMiB, kElf);
  // Bytes 1049600 up to 1056768 fail to read, a run that covers the header at 1052672.
  FailingMedium medium{image.bytes(), kMiB + 1024, kMiB + 8192};
  cookie_io_functions_t io = {FailingRead, nullptr, FailingSeek, nullptr};
  FILE* f = fopencookie(&medium, "r", io);
  ASSERT_NE(f, nullptr);
  // Unbuffered, so each read the scanner makes reaches FailingRead with its own offset and size.
  setvbuf(f, nullptr, _IONBF, 0);

  EngineHarness engine("elf");
  set_mode(engine.state(), kModeQuick | kModeWriteAll, 0);
  char medium_name[] = "failing";
  InputStream stream = {};
  stream.name = medium_name;
  stream.stream = f;
  stream.seekable = 1;
  // The total size is that of the medium's bytes.
  stream.total_size = medium.bytes.size();
  testing::internal::CaptureStderr();
  search_stream(engine.state(), &stream);
  std::string err = testing::internal::GetCapturedStderr();
  fclose(f);

  std::vector<Found> found = engine.found();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].offset, 512u);
  EXPECT_EQ(found[1].offset, 2 * kMiB);
  // The message names the unreadable run by its first and last byte: 1048576 + 1024 = 1049600 to
  // 1048576 + 8192 - 1 = 1056767.
  EXPECT_NE(err.find("bytes 1049600 to 1056767 unreadable"), std::string::npos) << err;
}

}  // namespace
