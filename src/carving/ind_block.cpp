/*
 * Tells whether the block 12 blocks into data holds a run of 32-bit values, starting nonzero and
 * each one more than the last, with every later entry zero up to, but not including, its last
 * entry.
 */
#include "carving/byte_order.h"
#include "carving/scanner.h"

int ind_block(const byte* data, u64 available, int block_size) {
  u64 b = static_cast<u64>(block_size);
  // The whole candidate block must lie within the bytes handed over.
  if (12 * b + 16 > available || 13 * b > available) return 0;
  const byte* block = data + 12 * b;
  // With 1024-byte blocks m is 255, so entries 0 to 254 are tested and entry 255 never is.
  u64 m = b / 4 - 1;
  u64 count = 0;
  for (u64 j = 1;; ++j) {
    if (j - 1 >= m) {
      count = j - 1;
      break;
    }
    uint32_t prev = htoi(block + 4 * (j - 1), 1);
    if (prev == 0) {
      count = j - 1;
      break;
    }
    uint32_t cur = htoi(block + 4 * j, 1);
    if (cur == 0) {
      count = j;
      break;
    }
    if (cur - prev != 1) return 0;
  }
  // A block whose first entry is zero holds no run.
  if (count < 1) return 0;
  for (u64 k = count + 1; k < m; ++k)
    if (htoi(block + 4 * k, 1) != 0) return 0;
  return 1;
}
