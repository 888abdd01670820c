#include <algorithm>
#include <cstring>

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
  u64 length;      // bytes of the chunk proper
  u64 data_end;    // bytes held in the window from the chunk's start
};

byte* find_quick(const EngineState* state, const SearchSpec* spec, const ChunkView& view,
                 byte** p) {
  u64 block = static_cast<u64>(state->block_size);
  u64 off = static_cast<u64>(*p - view.chunk);
  u64 rounded = (off + block - 1) / block * block;
  if (rounded < view.length &&
      memwildcardcmp(spec->header, view.chunk + rounded, spec->header_length,
                     spec->case_sensitive) == 0)
    return view.chunk + rounded;
  *p = (view.length - off <= block) ? nullptr : view.chunk + rounded + block;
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

u64 available_at(const SearchSpec* spec, const ChunkView& view, const byte* h) {
  u64 off = static_cast<u64>(h - view.chunk);
  u64 to_chunk_end = view.length - off;
  u64 to_data_end = view.data_end - off;
  return std::min(to_data_end, std::max(to_chunk_end, spec->max_length));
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
    if (notify_scan(state, stream->total_size, chunk_offset, nullptr) == -2) return;
    byte* h = get_mode(state, kModeQuick) ? find_quick(state, spec, *view, &p)
                                           : find_any(spec, *view, &p);
    if (h == nullptr) continue;
    u64 available = available_at(spec, *view, h);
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

}  // namespace

int search_chunk(EngineState* state, byte* chunk, InputStream* stream, u64 chunk_length,
                 u64 chunk_offset) {
  ChunkView view;
  view.chunk = chunk;
  view.length = chunk_length;
  view.data_end = static_cast<u64>(stream->window + stream->window_length - chunk);
  for (int i = 0; i < state->spec_count; ++i) {
    if (notify_scan(state, stream->total_size, chunk_offset, nullptr) == -2) return 0;
    search_entry(state, stream, &view, &state->search_spec[i], chunk_offset);
  }
  return 0;
}
