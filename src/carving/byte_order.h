/*
 * Reads 16-, 32- and 64-bit unsigned integers byte by byte from unaligned memory, in either byte
 * order.
 */
#ifndef RELUMO_CARVING_BYTE_ORDER_H
#define RELUMO_CARVING_BYTE_ORDER_H

#include "carving/engine_types.h"

// native 1 reads little-endian, 0 big-endian; alignment does not matter.
inline uint16_t htos(const void* p, int native) {
  const byte* b = static_cast<const byte*>(p);
  if (native) return static_cast<uint16_t>(b[0] | (b[1] << 8));
  return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

// Bytes 01 02 03 04 give 0x04030201 with native 1 and 0x01020304 with native 0.
inline uint32_t htoi(const void* p, int native) {
  const byte* b = static_cast<const byte*>(p);
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[native ? i : 3 - i]) << (8 * i);
  return v;
}

inline u64 htoll(const void* p, int native) {
  const byte* b = static_cast<const byte*>(p);
  u64 v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<u64>(b[native ? i : 7 - i]) << (8 * i);
  return v;
}

#endif
