/*
 * Checks ind_block on a 13th block of little-endian 32-bit entries: the cases expect 1 for a run
 * of consecutive nonzero numbers followed only by zeros, and 0 for a gap, a leading zero, anything
 * after the run, or a block not wholly within the available bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "carving/scanner.h"

namespace {

// Data of 13 blocks of b bytes whose 13th block holds the given little-endian entries.
std::vector<byte> WithBlock(int b, const std::vector<uint32_t>& entries) {
  std::vector<byte> data(13 * b + 128, 0xAA);
  byte* block = data.data() + 12 * b;
  for (int i = 0; i < b; ++i) block[i] = 0;
  for (size_t i = 0; i < entries.size(); ++i)
    for (int k = 0; k < 4; ++k) block[4 * i + k] = static_cast<byte>(entries[i] >> (8 * k));
  return data;
}

TEST(IndBlock, RecognisesRunsOfConsecutiveBlockNumbers) {
  struct Case {
    int b;
    std::vector<uint32_t> entries;
    bool yes;
  } cases[] = {
      {512, {100, 101, 102}, true},
      {512, {100}, true},
      {1024, {7, 8, 9, 10}, true},
      {512, {100, 102}, false},        // a gap
      {512, {0, 1}, false},            // starts with zero: no entries
      {512, {100, 101, 0, 5}, false},  // something after the run
  };
  for (const Case& c : cases) {
    std::vector<byte> data = WithBlock(c.b, c.entries);
    EXPECT_EQ(ind_block(data.data(), 13 * static_cast<u64>(c.b), c.b), c.yes ? 1 : 0)
        << c.b << " " << c.entries.size();
  }
}

TEST(IndBlock, NeedsTheWholeBlockWithinTheAvailableBytes) {
  std::vector<byte> data = WithBlock(512, {100, 101});
  // Block start plus 15 bytes covers both entries, yet the answer is still 0.
  EXPECT_EQ(ind_block(data.data(), 12 * 512 + 15, 512), 0);
  EXPECT_EQ(ind_block(data.data(), 13 * 512 - 1, 512), 0);
}

TEST(IndBlock, FullBlockOfConsecutiveNumbers) {
  std::vector<uint32_t> run;
  // 128 entries of 4 bytes fill 512 bytes exactly, so no zero follows the run.
  for (uint32_t i = 0; i < 128; ++i) run.push_back(1000 + i);
  std::vector<byte> data = WithBlock(512, run);
  EXPECT_EQ(ind_block(data.data(), 13 * 512, 512), 1);
}

}  // namespace
