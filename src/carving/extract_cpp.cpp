/*
 * Carves C or C++ source at an include header. The run of printable text around the hit is written
 * when it is long enough and contains the first marker.
 */
#include <cstring>

#include "carving/bm_search.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

static bool text_byte(byte b) { return (b >= 0x20 && b <= 0x7e) || b == '\t' || b == '\n'; }

static bool names_a_file(const byte* found, u64 available) {
  // A quote or '<' within 20 bytes is required before the text is taken as source.
  u64 n = smaller(20, available);
  return memchr(found, '"', n) != nullptr || memchr(found, '<', n) != nullptr;
}

RELUMO_EXTRACTOR(extract_cpp) {
  (void)kind;
  if (spec->marker_count < 1) return nullptr;
  if (!names_a_file(found, available)) return found + spec->header_length;
  u64 t = 0;
  while (t < available && text_byte(found[t])) ++t;
  // A run under 50 text bytes is rejected, and the scan goes on just before the first non-text
  // byte.
  if (t < 50) return found + (t > 0 ? t - 1 : 1);
  // The text may start before "#include", but not before the chunk.
  byte* data_start = found - header_offset;
  byte* begin = found;
  while (begin > data_start && text_byte(begin[-1])) --begin;
  // The text runs up to and with its last text byte.
  byte* end = found + t;
  const Marker& m = spec->markers[0];
  u64 size = static_cast<u64>(end - begin);
  if (size > UINT32_MAX ||
      bm_search(m.value, m.length, begin, static_cast<unsigned>(size), m.skip_table, 1, 0) ==
          nullptr)
    return nullptr;
  // The file's offset moves back by the amount of text kept before the hit.
  write_to_disk(state, spec, size,
                chunk_offset + static_cast<u64>(header_offset) - static_cast<u64>(found - begin));
  return end;
}
