/*
 * Carves JPEG files. The marker after SOI must be APP0 or APP1. The marker segments are walked
 * until a quantisation table and a Huffman table have been seen, and the footer is searched from
 * where the walk stopped.
 */
#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

namespace {

struct JpegWalk {
  u64 end;  // offset n where the marker walk stopped
  bool quantisation;
  bool huffman;
};

// Follows the marker segments from SOI; false when a segment runs past the data.
bool walk_markers(const byte* found, u64 available, JpegWalk* walk) {
  u64 x = 0;
  walk->quantisation = false;
  walk->huffman = false;
  for (;;) {
    if (!field_fits(available, x + 4, 2)) return false;
    u64 n = x + htos(found + x + 4, 0) + 2;
    if (!field_fits(available, n + 2, 2)) return false;
    walk->end = n;
    if (found[n + 2] != 0xff) return true;
    x = found[n + 3] == 0xff ? n + 1 : n;
    if (!field_fits(available, x + 3, 2)) return false;
    // 0xdb marks a quantisation table and 0xc4 a Huffman table.
    if (found[x + 3] == 0xdb || found[x + 4] == 0xdb) walk->quantisation = true;
    if (found[x + 3] == 0xc4) walk->huffman = true;
  }
}

}  // namespace

RELUMO_EXTRACTOR(extract_jpeg) {
  (void)kind;
  // Fewer than 128 bytes returns null.
  if (available < 128) return nullptr;
  if (found[3] != 0xe0 && found[3] != 0xe1) return found + spec->header_length;
  JpegWalk walk;
  if (!walk_markers(found, available, &walk)) return nullptr;
  if (!walk.quantisation || !walk.huffman) return found + spec->header_length;
  byte* footer = find_footer(spec, found + walk.end,
                             smaller(available - walk.end, spec->max_length));
  if (footer == nullptr) return nullptr;
  u64 size = static_cast<u64>(footer - found) + 2;
  write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
  return found + size;
}
