#include <cstring>

#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

namespace {

const char* const kFollowers[] = {"free", "mdat", "wide", "PICT", "trak", "moov"};

bool atom_may_follow(const byte* type) {
  for (const char* name : kFollowers)
    if (memcmp(type, name, 4) == 0) return true;
  return memcmp(type, "mp3", 3) == 0;
}

}  // namespace

// The header is the first atom's type: the file starts at its size field, 4 bytes earlier.
RELUMO_EXTRACTOR(extract_mov) {
  (void)kind;
  byte* skip = found + spec->header_length;
  // A size field before the chunk's first byte is not known to be readable.
  if (header_offset < 4) return skip;
  byte* start = found - 4;
  u64 held = available + 4;
  u64 a = 0;  // the running total of the atoms' sizes is where the next atom starts
  bool media = false;
  for (;;) {
    u64 size = htoi(start + a, 0);
    if (size == 0 || size > spec->max_length) return start + a + 4 + spec->header_length;
    u64 n = a + size;
    if (n > held) return held < spec->max_length ? nullptr : start + a + 4 + spec->header_length;
    if (held - n <= 4 || !field_fits(held, n + 4, 4) || !atom_may_follow(start + n + 4)) {
      // An atom smaller than its own header would send the search back before the hit.
      if (n <= 4) return skip;
      if (media) write_to_disk(state, spec, n, chunk_offset + static_cast<u64>(header_offset) - 4);
      return start + n;
    }
    if (memcmp(start + n + 4, "mdat", 4) == 0) media = true;
    a = n;
  }
}
