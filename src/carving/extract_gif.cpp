/*
 * Carves a GIF file from its header to the footer found within max_length.
 */
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

RELUMO_EXTRACTOR(extract_gif) {
  (void)kind;
  // Bytes 4 and 5 must read "9a" or "7a".
  if (!field_fits(available, 4, 2) || found[5] != 'a' || (found[4] != '9' && found[4] != '7'))
    return found + 4;
  byte* footer = find_footer(spec, found + 6, smaller(available - 6, spec->max_length));
  if (footer == nullptr) return nullptr;
  // The size runs 2 bytes past the start of the footer.
  u64 size = static_cast<u64>(footer - found) + 2;
  write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
  return found + size;
}
