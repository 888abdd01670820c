/*
 * Carves OLE compound files. It checks the header and builds the allocation table index from the
 * header and its extension sectors. It then counts and reads the directory chain, sums the stream
 * sizes and estimates the file length. The work area stays in the engine state and is reset by
 * init_ole on each hit. Memory failures return null; the other rejections return the point where
 * the scan goes on.
 */
#include <cstring>

#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/ole_compound.h"
#include "carving/scanner.h"

namespace {

// A directory chain reaching this many sectors is rejected.
const int kMaxDirSectors = 301;
const u64 kHeaderEntries = 109;
const u64 kExtensionEntries = 127;  // the last entry of an extension sector links the next

// round_up(100, 64) is 128; round_up(5000, 512) is 5120.
u64 round_up(u64 value, u64 unit) { return (value + unit - 1) / unit * unit; }

// Reads a signed 32-bit field, so negative sector numbers stay negative.
i64 field32(const byte* found, int at) { return static_cast<int32_t>(htoi(found + at, 1)); }

enum FatResult { kFatBuilt, kFatStop, kFatNoMemory };

// Collects the allocation table index: the header's entries, then the extension chain.
// *q becomes where the scan goes on when a later step fails.
FatResult build_fat(OleWorkArea* work, byte* found, u64 available, byte** q) {
  // Offsets 44, 68 and 72 hold the allocation table sector count, the first extension sector and
  // the extension sector count.
  u64 fat_sectors = htoi(found + 44, 1);
  size_t bytes = kOleSector * fat_sectors + kOleSector;
  work->FAT = static_cast<uint32_t*>(Malloc(bytes));
  if (work->FAT == nullptr) return kFatNoMemory;
  work->fat_room = bytes / 4;
  byte* fat = reinterpret_cast<byte*>(work->FAT);
  // The header's own 109 index entries start at offset 76.
  memcpy(fat, found + 76, 4 * kHeaderEntries);
  work->fat_filled = kHeaderEntries;
  i64 sector = field32(found, 68);
  if (sector <= 0) return kFatBuilt;
  u64 count = htoi(found + 72, 1);
  for (u64 k = 0; k < count; ++k) {
    size_t at = 4 * kHeaderEntries + 4 * kExtensionEntries * k;
    // A chain longer than the table's room is no real file's.
    if (at + kOleSector > bytes) return kFatStop;
    if (!get_block(work, found, static_cast<int>(sector), fat + at, available)) return kFatStop;
    *q = found + kOleSector * (sector + 1);
    work->fat_filled = kHeaderEntries + kExtensionEntries * (k + 1);
    // The last entry of the sector just read links to the next one.
    sector = static_cast<int32_t>(htoi(fat + at + 4 * kExtensionEntries, 1));
  }
  return kFatBuilt;
}

// Number of directory sectors from the first; 0 when the chain is not acceptable.
int count_dir_sectors(OleWorkArea* work, const byte* found, u64 available, int first) {
  // The first sector counts as one. The walk stops at the chain's end, at a sector that links to
  // itself, or at a block result of 3. A result of 0 or reaching the limit rejects the chain.
  int counted = 1;
  for (int s = first; s != kOleEndOfChain;) {
    if (counted >= kMaxDirSectors) return 0;
    int n = 0;
    if (!ole_next_sector(work, found, s, available, &n)) return 0;
    if (n == kOleEndOfChain || n == s) break;
    counted++;
    int block = get_dir_block(found, n, available);
    if (block == 3) break;
    if (block == 0) return 0;
    s = n;
  }
  return counted;
}

int read_directory(OleWorkArea* work, const byte* found, u64 available, int first, int sectors) {
  // Reads the first sector, then follows the chain for sectors - 1 more, parsing each one into the
  // work area's directory list.
  if (!get_block(work, found, first, work->buffer, available)) return 0;
  if (!get_dir_info(work, work->buffer)) return 0;
  int s = first;
  for (int i = 1; i < sectors; ++i) {
    int n = 0;
    if (!ole_next_sector(work, found, s, available, &n)) return 0;
    if (n == kOleEndOfChain) break;
    if (!get_block(work, found, n, work->buffer, available)) return 0;
    if (!get_dir_info(work, work->buffer)) return 0;
    s = n;
  }
  return 1;
}

struct Streams {
  const char* extension;
  u64 total;
};

// 0 when an entry rules the file out.
int sum_streams(const OleWorkArea* work, u64 cut_off, Streams* streams) {
  for (int i = 0; i < work->dir_count; ++i) {
    const OleDirEntry& entry = work->dirlist[i];
    // An entry whose name starts with '@' rejects the file.
    if (entry.name[0] == '@') return 0;
    if (entry.type != 2) continue;
    if (streams->extension == nullptr) streams->extension = check_ole_name(entry.name);
    // Only type 2 entries count. The first recognised name sets the extension; sizes above the
    // cut-off round up to 512 and others to 64.
    streams->total += round_up(entry.size, entry.size > cut_off ? 512 : 64);
  }
  return 1;
}

struct Estimate {
  u64 size;
  u64 resume;
};

Estimate estimate_size(const OleWorkArea* work, const byte* found, u64 available, u64 streams) {
  u64 fat_sectors = htoi(found + 44, 1);
  u64 mini_fat_sectors = htoi(found + 64, 1);
  // Sums the mini table rounded to 512, the allocation table, the streams, 128 bytes per directory
  // entry and 1024.
  u64 e1 = round_up(mini_fat_sectors * 64, 512) + 512 * fat_sectors + streams +
           round_up(static_cast<u64>(work->dir_count) * 128, 512) + 1024;
  i64 mini_fat_first = field32(found, 60);
  i64 m = mini_fat_first;
  // e2 is 512 times the first mini table sector, or highblk + 5 when that is larger.
  if (work->highblk > 0 && work->highblk + 5 > mini_fat_first) m = work->highblk + 5;
  i64 e2 = 512 * m;
  i64 larger = static_cast<i64>(e1) > e2 ? static_cast<i64>(e1) : e2;
  Estimate est;
  // Example: 1 table sector, 1 mini sector, 1024 stream bytes and 4 entries give e1 = 512 + 512 +
  // 1024 + 512 + 1024 = 3584. With e2 = 1536 the size is 3584.
  est.size = smaller(round_up(static_cast<u64>(larger), 512), available);
  i64 back = e2 - 2560;
  // The scan resumes 2560 bytes before e2 when that point lies inside the data, and otherwise
  // after the estimate. In the example e2 - 2560 is negative, so it resumes at 3584.
  est.resume = (back > 0 && static_cast<u64>(back) < available) ? static_cast<u64>(back) : est.size;
  return est;
}

}  // namespace

RELUMO_EXTRACTOR(extract_ole) {
  // The work area is kept in the engine state so later hits reuse it; free_ole_work releases it.
  OleWorkArea* work = ole_work_area(state);
  if (work == nullptr) return nullptr;
  init_ole(work);
  // The default resume point is past the header sector, or the end of the data when it is shorter.
  byte* q = found + smaller(available, kOleSector);
  if (available < kOleSector || !valid_ole_header(found)) return q;
  FatResult fat = build_fat(work, found, available, &q);
  if (fat == kFatNoMemory) return nullptr;
  if (fat == kFatStop) return q;
  i64 first = field32(found, 48);
  // Offset 48 holds the first directory sector.
  if (first < 0) return found + 10;
  int d = static_cast<int>(first);
  if (!get_block(work, found, d, work->buffer, available)) return q;
  // The resume point past the first directory sector, used when the directory is rejected.
  byte* p = found + kOleSector * static_cast<u64>(first) + kOleSector;
  int sectors = count_dir_sectors(work, found, available, d);
  if (sectors == 0) return p;
  work->dir_room = kOleDirEntriesPerSector * (sectors + 1);
  work->dirlist = static_cast<OleDirEntry*>(Malloc(sizeof(OleDirEntry) * work->dir_room));
  if (work->dirlist == nullptr) return nullptr;
  if (!read_directory(work, found, available, d, sectors)) return p;
  Streams streams = {nullptr, 0};
  // Offset 56 holds the size below which streams round to 64 bytes.
  if (!sum_streams(work, htoi(found + 56, 1), &streams)) return p;
  Estimate est = estimate_size(work, found, available, streams.total);
  // The extension stays set on the spec after this call.
  spec->extension = streams.extension != nullptr ? streams.extension : "ole";
  // With kind "doc", the file is written only when the detected extension contains "doc".
  if (strcmp(kind, "all") == 0 || strstr(spec->extension, kind) != nullptr)
    write_to_disk(state, spec, est.size, chunk_offset + static_cast<u64>(header_offset));
  return found + est.resume;
}
