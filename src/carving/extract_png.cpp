/*
 * Carves a PNG by walking its chunks from offset 8, with p always at a chunk's 4-byte length,
 * until the chunk after it is IEND. Both dimension fields must lie in 1 to 3000.
 */
#include <cstring>

#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

static bool dimension_ok(const byte* field) {
  int32_t v = static_cast<int32_t>(htoi(field, 0));
  return v >= 1 && v <= 3000;
}

static bool printable(byte b) { return b >= 0x20 && b <= 0x7e; }

RELUMO_EXTRACTOR(extract_png) {
  (void)kind;
  if (available < 100) return nullptr;
  if (!dimension_ok(found + 16) || !dimension_ok(found + 20)) return found + 8;
  u64 p = 8;
  for (;;) {
    if (!field_fits(available, p, 4)) return found + p;
    int32_t length = static_cast<int32_t>(htoi(found + p, 0));
    if (length <= 0 || static_cast<u64>(length) > available - p) return found + p;
    // The next chunk starts past the length, type and CRC words and the data: IHDR at 8 with
    // length 13 gives 33.
    u64 q = p + static_cast<u64>(length) + 12;
    if (!field_fits(available, q, 8) || !printable(found[q + 4])) return found + p;
    if (memcmp(found + q + 4, "IEND", 4) == 0) {
      // The file ends after the IEND chunk's own length, type, data and CRC, capped to the input.
      u64 size = smaller(q + 12 + htoi(found + q, 0), available);
      write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
      return found + size;
    }
    p = q;
  }
}
