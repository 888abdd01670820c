/*
 * Carves a WMV from its header object: a nonzero 64-bit header size at 16, at least one object
 * counted at 24 and the byte 0x01 at 28. The footer search from offset 30 finds the file
 * properties object, whose 32-bit field at 40 gives the file size. A size of zero, over max_length
 * or past the input returns null.
 */
#include <cstdio>

#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

static const u64 kHeaderObjectEnd = 30;
static const u64 kFileSizeField = 40;  // within the file properties object

RELUMO_EXTRACTOR(extract_wmv) {
  (void)kind;
  if (available < 70) return nullptr;
  u64 header_size = htoll(found + 16, 1);
  int32_t objects = static_cast<int32_t>(htoi(found + 24, 1));
  // A bad header prints the two values and skips the 30-byte header object.
  if (header_size == 0 || objects < 1 || found[28] != 0x01) {
    printf("WMV err num_header_objs=%d headerSize=%llu\n", objects,
           static_cast<unsigned long long>(header_size));
    return found + kHeaderObjectEnd;
  }
  byte* footer = find_footer(spec, found + kHeaderObjectEnd,
                             smaller(available - kHeaderObjectEnd, spec->max_length));
  if (footer == nullptr) return nullptr;
  u64 field = static_cast<u64>(footer - found) + kFileSizeField;
  if (!field_fits(available, field, 4)) return nullptr;
  u64 size = htoi(found + field, 1);
  if (size == 0 || size > spec->max_length || size > available) return nullptr;
  write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
  return found + size;
}
