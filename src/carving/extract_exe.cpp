/*
 * Carves Windows PE executables and libraries. It follows the DOS header to the PE header and
 * checks that the section table fits. The size is taken as the end of the last section's raw data.
 */
#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

namespace {

const u64 kOptionalHeader = 224;  // the 32-bit optional header is assumed
const u64 kSectionTable = 24 + kOptionalHeader;
const u64 kSectionSize = 40;
const u64 kSmallest = 512;
const u64 kLargest = 4194304;

}  // namespace

RELUMO_EXTRACTOR(extract_exe) {
  (void)kind;
  if (available <= 99) return found + 2;
  // Offset 60 holds where the PE header starts.
  u64 e = htos(found + 60, 1);
  if (e == 0 || e > 1000 || e > available) return found + 60;
  byte* pe = found + e;
  if (!field_fits(available, e, 24) || pe[0] != 'P' || pe[1] != 'E') return pe;
  u64 n = htos(pe + 6, 1);
  if (kSectionSize * n + kOptionalHeader > available ||
      !field_fits(available, e + kSectionTable, kSectionSize * n))
    return pe;
  unsigned characteristics = htos(pe + 22, 1);
  // 0x2000 marks a library; otherwise the executable-image bit or the system bit must be set.
  bool library = (characteristics & 0x2000) != 0;
  if (!library && (characteristics & 0x1002) == 0) return pe;
  if (n == 0) return found + smaller(e + 308, available);
  const byte* last = pe + kSectionTable + kSectionSize * (n - 1);
  // The raw data pointer at 20 plus the raw size at 16: a last section at 1024 with 512 bytes
  // gives 1536.
  u64 end = static_cast<u64>(htoi(last + 20, 1)) + htoi(last + 16, 1);
  if (end < kSmallest || end > kLargest)
    return found + smaller(e + kSectionTable + kSectionSize * n + 60, available);
  u64 size = smaller(end, available);
  const char* extension = spec->extension;
  // The extension is changed only for this write and restored after it.
  if (library) spec->extension = "dll";
  write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
  spec->extension = extension;
  return found + size;
}
