#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "carving/bm_search.h"
#include "carving/input_stream.h"
#include "carving/scanner.h"

namespace {

const int kIndirectSizes[] = {4096, 1024, 512};

// A UNIX indirect block lifted out of a candidate's data, to be put back afterwards.
struct Lifted {
  int size;
  byte saved[4096];
};

struct ChunkView {
  byte* chunk;
  u64 length;                // bytes of the chunk proper
  u64 data_end;              // bytes held in the window from the chunk's start
  std::vector<byte> firsts;  // quick mode: the first byte of every block, side by side
};

void gather_block_starts(const EngineState* state, ChunkView* view) {
  u64 block = static_cast<u64>(state->block_size);
  view->firsts.resize((view->length + block - 1) / block);
  for (size_t k = 0; k < view->firsts.size(); ++k) view->firsts[k] = view->chunk[k * block];
}

bool first_byte_may_match(const SearchSpec* spec, byte b) {
  byte first = spec->header[0];
  if (first == kWildcard || b == first) return true;
  return !spec->case_sensitive && memwildcardcmp(&first, &b, 1, 0) == 0;
}

// Tests the header at every block boundary from *p on. The blocks' first bytes
// sit side by side, so the blocks that cannot match are passed over in bulk.
byte* find_quick(const EngineState* state, const SearchSpec* spec, const ChunkView& view,
                 byte** p) {
  u64 block = static_cast<u64>(state->block_size);
  u64 count = view.firsts.size();
  byte first = spec->header[0];
  bool exact = first != kWildcard && (spec->case_sensitive || !isalpha(first));
  for (u64 k = (static_cast<u64>(*p - view.chunk) + block - 1) / block; k < count; ++k) {
    if (exact) {
      const void* next = memchr(view.firsts.data() + k, first, count - k);
      if (next == nullptr) break;
      k = static_cast<u64>(static_cast<const byte*>(next) - view.firsts.data());
    } else if (!first_byte_may_match(spec, view.firsts[k])) {
      continue;
    }
    byte* at = view.chunk + k * block;
    if (memwildcardcmp(spec->header, at, spec->header_length, spec->case_sensitive) == 0) return at;
  }
  *p = nullptr;
  return nullptr;
}

// A header may start anywhere in the chunk and end in the bytes that follow it.
byte* find_any(const SearchSpec* spec, const ChunkView& view, byte** p) {
  u64 off = static_cast<u64>(*p - view.chunk);
  u64 text = std::min(view.length - off + spec->header_length - 1, view.data_end - off);
  byte* hit = bm_search_skipn(spec->header, spec->header_length, *p,
                              static_cast<unsigned>(text), spec->header_skip_table,
                              spec->case_sensitive, 0, spec->header_length - 1);
  if (hit == nullptr || static_cast<u64>(hit - view.chunk) >= view.length) {
    *p = nullptr;
    return nullptr;
  }
  return hit;
}

// Reads what the candidate may need, then hands it the smaller of that and what the input holds.
u64 available_at(EngineState* state, InputStream* stream, ChunkView* view, const SearchSpec* spec,
                 const byte* h, u64 chunk_offset) {
  u64 off = static_cast<u64>(h - view->chunk);
  u64 wanted = std::max(view->length - off, spec->max_length);
  u64 held_end = ensure_window(state, stream, chunk_offset + off + wanted);
  view->data_end = held_end - chunk_offset;
  return std::min(view->data_end - off, wanted);
}

void lift_indirect(ChunkView* view, byte* h, u64* available, Lifted* lifted) {
  lifted->size = 0;
  for (int b : kIndirectSizes) {
    u64 ub = static_cast<u64>(b);
    if (!ind_block(h, *available, b) || *available <= 13 * ub) continue;
    byte* block = h + 12 * ub;
    memcpy(lifted->saved, block, ub);
    memmove(block, block + ub, static_cast<u64>(view->chunk + view->data_end - (block + ub)));
    *available -= ub;
    view->length -= ub;
    view->data_end -= ub;
    lifted->size = b;
    return;
  }
}

void restore_indirect(ChunkView* view, byte* h, const Lifted& lifted) {
  if (lifted.size == 0) return;
  u64 ub = static_cast<u64>(lifted.size);
  byte* block = h + 12 * ub;
  memmove(block + ub, block, static_cast<u64>(view->chunk + view->data_end - block));
  memcpy(block, lifted.saved, ub);
  view->length += ub;
  view->data_end += ub;
}

// Searches one entry's headers through the chunk, handing each hit to its extractor.
void search_entry(EngineState* state, InputStream* stream, ChunkView* view, SearchSpec* spec,
                  u64 chunk_offset) {
  byte* p = view->chunk;
  while (p != nullptr) {
    spec->emitted = 0;
    if (static_cast<u64>(p - view->chunk) >= view->length) return;
    byte* h = get_mode(state, kModeQuick) ? find_quick(state, spec, *view, &p)
                                           : find_any(spec, *view, &p);
    if (h == nullptr) continue;
    // Once per candidate: a pause or stop takes effect before its extraction.
    if (notify_scan(state, stream->total_size, chunk_offset, nullptr) == -2) return;
    u64 available = available_at(state, stream, view, spec, h, chunk_offset);
    Lifted lifted;
    lifted.size = 0;
    if (get_mode(state, kModeIndirect)) lift_indirect(view, h, &available, &lifted);
    i64 header_offset = h - view->chunk;
    byte* r = extract_file(state, header_offset, h, available, spec, chunk_offset);
    if (get_mode(state, kModeWriteAll) && !spec->emitted)
      write_to_disk(state, spec, std::min(available, spec->max_length),
                    chunk_offset + static_cast<u64>(header_offset));
    // A null result gives this header up; a result that does not move on is
    // treated alike so that a bad candidate can never hold the scan in place.
    p = (r != nullptr && r > h) ? r : h + spec->header_length + 1;
    restore_indirect(view, h, lifted);
  }
}

u64 longest_header(const EngineState* state) {
  u64 longest = 1;
  for (int i = 0; i < state->spec_count; ++i)
    longest = std::max<u64>(longest, state->search_spec[i].header_length);
  return longest;
}

}  // namespace

int search_chunk(EngineState* state, byte* chunk, InputStream* stream, u64 chunk_length,
                 u64 chunk_offset) {
  ChunkView view;
  view.chunk = chunk;
  view.length = chunk_length;
  // A header that starts in the chunk may end after it; quick mode on whole blocks never does.
  u64 block = static_cast<u64>(state->block_size);
  if (!get_mode(state, kModeQuick) || chunk_length % block != 0)
    ensure_window(state, stream, chunk_offset + chunk_length + longest_header(state) - 1);
  view.data_end = stream->window_offset + stream->window_length - chunk_offset;
  if (get_mode(state, kModeQuick)) gather_block_starts(state, &view);
  for (int i = 0; i < state->spec_count; ++i) {
    if (notify_scan(state, stream->total_size, chunk_offset, nullptr) == -2) return 0;
    search_entry(state, stream, &view, &state->search_spec[i], chunk_offset);
  }
  return 0;
}
