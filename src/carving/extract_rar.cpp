/*
 * Carves a RAR archive by following its block headers, with every offset counted from found. The
 * 16-bit field at 5 gives where the archive header block starts, and its size leads to the first
 * file block. walk_file_blocks then steps over file blocks by header plus packed size until a
 * block of another type. The file ends after the end block; when headers are encrypted or a block
 * is damaged, the footer search decides instead. Field readers return 0 outside the available
 * bytes, which the walk treats as damage.
 */
#include <cstring>

#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

namespace {

const byte kArchiveHeader = 0x73;
const byte kFileHeader = 0x74;
const byte kEndBlock = 0x7b;
const u64 kEndBlockSize = 7;
const u64 kTypeSearch = 500;
const u64 kDamagedSearch = 51200;

// Offsets below are from found; a block's fields outside the available bytes fail.
struct Rar {
  byte* found;
  u64 available;
  u64 r;  // bytes after the marker block
};

bool block_type_is(const Rar& rar, u64 block, byte type) {
  return field_fits(rar.available, block, 3) && rar.found[block + 2] == type;
}

u64 block_field16(const Rar& rar, u64 block, u64 at) {
  return field_fits(rar.available, block + at, 2) ? htos(rar.found + block + at, 1) : 0;
}

u64 block_field32(const Rar& rar, u64 block, u64 at) {
  return field_fits(rar.available, block + at, 4) ? htoi(rar.found + block + at, 1) : 0;
}

// Where the first file block is, looked for by its type byte when not where expected.
u64 first_file_block(const Rar& rar, u64 f) {
  if (block_type_is(rar, f, kFileHeader) || f >= rar.available) return f;
  const void* t = memchr(rar.found + f, kFileHeader, smaller(kTypeSearch, rar.available - f));
  if (t == nullptr) return f;
  u64 j = static_cast<u64>(static_cast<const byte*>(t) - (rar.found + f));
  // The type byte sits 2 bytes into a block, so a type byte found at f + 10 puts the block at f +
  // 8.
  return f + j >= 2 ? f + j - 2 : f;
}

struct FileWalk {
  u64 stop;     // the block where the walk stopped
  int walked;   // file blocks passed over
  bool damaged;
};

FileWalk walk_file_blocks(const Rar& rar, u64 block) {
  FileWalk w = {block, 0, false};
  while (block_type_is(rar, w.stop, kFileHeader)) {
    u64 hs = block_field16(rar, w.stop, 5);
    u64 ps = block_field32(rar, w.stop, 7);
    // A zero header size, or sizes beyond the bytes after the marker block, mark the block as
    // damaged.
    if (hs == 0 || hs > rar.r || ps > rar.r || hs + ps > rar.r) {
      w.damaged = true;
      return w;
    }
    // A block that would run past those bytes ends the walk without damage.
    if (w.stop + hs + ps > rar.r) return w;
    w.stop += hs + ps;
    w.walked++;
  }
  return w;
}

byte* emit(EngineState* state, SearchSpec* spec, const Rar& rar, i64 header_offset,
           u64 chunk_offset, u64 size) {
  // Every emitted size is capped to the available bytes, so a size past the input writes only what
  // is held.
  size = smaller(size, rar.available);
  write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
  return rar.found + size;
}

u64 find_end(const SearchSpec* spec, const Rar& rar, u64 from, u64 length) {
  // available doubles as the not-found result, so callers test e < available.
  if (from >= rar.available) return rar.available;
  length = smaller(length, rar.available - from);
  byte* e = find_footer(spec, rar.found + from, length);
  return e == nullptr ? rar.available : static_cast<u64>(e - rar.found);
}

}  // namespace

RELUMO_EXTRACTOR(extract_rar) {
  (void)kind;
  if (!field_fits(available, 5, 2)) return nullptr;
  Rar rar = {found, available, 0};
  u64 a = htos(found + 5, 1);
  if (!block_type_is(rar, a, kArchiveHeader) || !field_fits(available, a, 7))
    return found + smaller(a, available);
  rar.r = available - a;
  u64 archive_size = block_field16(rar, a, 5);
  u64 f = first_file_block(rar, a + archive_size);
  if (archive_size == 13 && !block_type_is(rar, f, kFileHeader)) {
    // Encrypted headers: only the zero footer can tell where the archive ends.
    u64 window = f <= rar.r ? smaller(rar.r - f, spec->max_length) : 0;
    u64 e = find_end(spec, rar, f, window);
    if (e < available) return emit(state, spec, rar, header_offset, chunk_offset, e);
    return emit(state, spec, rar, header_offset, chunk_offset, smaller(f + window, available));
  }
  FileWalk w = walk_file_blocks(rar, f);
  if (w.damaged) {
    // A damaged walk searches up to 51200 bytes from where it stopped. With no footer, 51200 plus
    // the end block's 7 bytes are emitted, capped to the input.
    u64 e = find_end(spec, rar, w.stop, kDamagedSearch);
    if (e >= available)
      return emit(state, spec, rar, header_offset, chunk_offset, kDamagedSearch + kEndBlockSize);
    // A footer hit is taken as the end when an end block is there or at least one file block was
    // passed; otherwise the search resumes at the hit.
    if (block_type_is(rar, e, kEndBlock) || w.walked > 0)
      return emit(state, spec, rar, header_offset, chunk_offset, e + kEndBlockSize);
    return found + e;
  }
  // An undamaged walk includes the end block's 7 bytes when that block follows or files were
  // passed; otherwise the bytes walked are skipped.
  if (block_type_is(rar, w.stop, kEndBlock) || w.walked > 0)
    return emit(state, spec, rar, header_offset, chunk_offset, w.stop + kEndBlockSize);
  return found + smaller(w.stop, available);
}
