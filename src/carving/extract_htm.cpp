/*
 * Carves HTML text. The 16 bytes after the header must be text, and the file runs through the
 * whole footer.
 */
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

static bool text_byte(byte b) { return (b >= 0x20 && b <= 0x7e) || b == '\t' || b == '\n'; }

RELUMO_EXTRACTOR(extract_htm) {
  (void)kind;
  u64 header = spec->header_length;
  if (!field_fits(available, header, 16)) return nullptr;
  for (u64 i = header; i < header + 16; ++i)
    if (!text_byte(found[i])) return found + header + 16;
  u64 window = 0;
  // Searches max_length bytes when that many are available. Otherwise it searches all but twice
  // the header length, or nothing when less remains.
  if (available - header >= spec->max_length)
    window = spec->max_length;
  else if (available >= 2 * header)
    window = available - 2 * header;
  byte* e = find_footer(spec, found + header, window);
  if (e == nullptr) return nullptr;
  u64 size = static_cast<u64>(e - found) + spec->footer_length;
  write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
  return found + size;
}
