#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/scanner.h"

// Checks a bitmap's header fields and, when they are in range, writes a file whose length is the
// size field at offset 2.
RELUMO_EXTRACTOR(extract_bmp) {
  (void)kind;
  byte* skip = found + spec->header_length;
  if (available <= 99) return skip;
  int32_t size = static_cast<int32_t>(htoi(found + 2, 1));
  if (size < 101 || static_cast<u64>(size) > spec->max_length) return skip;
  u64 dib_header = htoi(found + 14, 1);
  u64 height = htoi(found + 22, 1);
  int32_t width = static_cast<int32_t>(htoi(found + 18, 1));
  // The header size at 14, the width at 18 and the height at 22 must all lie in these ranges.
  if (dib_header < 1 || dib_header > 1000 || height < 1 || height > 2000 || width < 1) return skip;
  // Returns null when the file runs past the available bytes.
  if (static_cast<u64>(size) > available) return nullptr;
  write_to_disk(state, spec, static_cast<u64>(size), chunk_offset + static_cast<u64>(header_offset));
  return found + size;
}
