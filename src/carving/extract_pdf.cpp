/*
 * Carves a PDF from a header hit. It needs at least 512 bytes past the header and the object
 * marker within 100 bytes of it. When the linearized marker and, after it, the length marker
 * appear within 512 bytes, linearized_end sizes the file by its stated length. Otherwise the file
 * runs to the first footer found within max_length, plus one byte. A null result waits for more
 * input; a pointer past the hit skips those bytes.
 */
#include <cstdlib>
#include <cstring>

#include "carving/bm_search.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

namespace {

enum { kMarkerLength = 0, kMarkerObj = 1, kMarkerLinearized = 2 };

// bm_search takes an unsigned length, so longer spans are clamped to UINT32_MAX bytes.
byte* find_marker(const SearchSpec* spec, int index, byte* from, u64 length) {
  const Marker& m = spec->markers[index];
  if (length > UINT32_MAX) length = UINT32_MAX;
  return bm_search(m.value, m.length, from, static_cast<unsigned>(length), m.skip_table, 1, 0);
}

// The decimal after "/L ", read as atoi reads it, from at most 8 bytes that lie
// within the available ones.
i64 length_value(const byte* digits, u64 room) {
  char text[9] = {0};
  memcpy(text, digits, smaller(room, 8));
  return atoi(text);
}

void emit(EngineState* state, SearchSpec* spec, i64 header_offset, u64 chunk_offset, u64 size) {
  write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
}

// A linearized file states its length; its "%%EOF" must sit just before that length.
byte* linearized_end(EngineState* state, byte* found, u64 available, SearchSpec* spec,
                     i64 header_offset, u64 chunk_offset, byte* b) {
  u64 r = available - spec->header_length;
  u64 digits_at = static_cast<u64>(b - found) + 3;
  byte* after = b + 3;
  i64 length = length_value(after, digits_at <= available ? available - digits_at : 0);
  if (length == 0) return after;
  u64 l = static_cast<u64>(length);
  // The stated length is measured against r, the bytes after the header. A length within
  // max_length but beyond r returns null to wait for more input, while a negative or over-long one
  // only skips past the digits.
  if (length < 0 || l > r) return (length < 0 || l > spec->max_length) ? after : nullptr;
  // The footer is looked for over footer_length + 9 bytes starting 10 + footer_length before the
  // stated end. With a 5-byte footer and length 1000 that is bytes 985 to 998, and a footer at 993
  // gives size 999.
  u64 back = 10 + spec->footer_length;
  if (l < back) return nullptr;
  byte* e = find_footer(spec, found + l - back, spec->footer_length + 9);
  if (e == nullptr) return nullptr;
  u64 size = static_cast<u64>(e - found) + spec->footer_length + 1;
  emit(state, spec, header_offset, chunk_offset, size);
  return found + size;
}

}  // namespace

RELUMO_EXTRACTOR(extract_pdf) {
  (void)kind;
  if (spec->marker_count < 3 || available < spec->header_length) return nullptr;
  u64 r = available - spec->header_length;
  if (r < 512) return nullptr;
  byte* s = found + spec->header_length;
  // Without the object marker in the first 100 bytes after the header, those 100 bytes are
  // skipped.
  if (find_marker(spec, kMarkerObj, s, 100) == nullptr) return s + 100;
  byte* a = find_marker(spec, kMarkerLinearized, s, 512);
  if (a != nullptr) {
    u64 from_a = available - static_cast<u64>(a - found);
    // The length marker must follow within 512 bytes and within the input.
    byte* b = find_marker(spec, kMarkerLength, a, smaller(512, from_a));
    if (b != nullptr)
      return linearized_end(state, found, available, spec, header_offset, chunk_offset, b);
  }
  byte* e = find_footer(spec, s, smaller(r, spec->max_length));
  if (e == nullptr) return nullptr;
  // The byte after "%%EOF" belongs to the file when the input has it.
  u64 size = smaller(static_cast<u64>(e - found) + spec->footer_length + 1, available);
  emit(state, spec, header_offset, chunk_offset, size);
  return found + size;
}
