/*
 * Carves a RIFF file whose size is the 32-bit chunk size at 4 plus 8. It is kept only for an AVI
 * with a LIST chunk or a WAVE file that fits within max_length and the input.
 */
#include <cstring>

#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

// The kind of RIFF file at found: "avi", "wav", or null for any other.
static const char* riff_kind(const byte* found, u64 available) {
  if (field_fits(available, 8, 8) && memcmp(found + 8, "AVI", 3) == 0)
    return memcmp(found + 12, "LIST", 4) == 0 ? "avi" : nullptr;
  if (field_fits(available, 8, 4) && memcmp(found + 8, "WAVE", 4) == 0) return "wav";
  return nullptr;
}

RELUMO_EXTRACTOR(extract_riff) {
  byte* skip = found + spec->header_length;
  if (!field_fits(available, 4, 4)) return skip;
  int32_t chunk_size = static_cast<int32_t>(htoi(found + 4, 1));
  const char* file_kind = riff_kind(found, available);
  if (file_kind == nullptr || chunk_size <= 0) return skip;
  u64 size = static_cast<u64>(chunk_size) + 8;
  if (size > spec->max_length || size > available) return skip;
  // The extension is set before the kind test, so a file that is not written still leaves it set;
  // either way the search resumes past the file.
  spec->extension = file_kind;
  // kind matches as a substring of the detected extension, and all takes both.
  if (strcmp(kind, "all") == 0 || strstr(file_kind, kind) != nullptr)
    write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
  return found + size;
}
