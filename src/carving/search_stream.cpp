#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "carving/input_stream.h"
#include "carving/scanner.h"

static const u64 kMiB = 1048576;

static u64 chunk_bytes(const EngineState* state) {
  int mib = state->chunk_size > 0 ? state->chunk_size : 4;
  return static_cast<u64>(std::min(mib, 1024)) * kMiB;
}

// Room for twice the chunk plus look-ahead, so the window's tail moves down only
// about once per look-ahead's worth of input.
static int open_window(InputStream* stream, u64 need) {
  stream->capacity = 2 * need;
  stream->window = static_cast<byte*>(calloc(stream->capacity + kChunkSlack, 1));
  stream->window_offset = 0;
  stream->window_length = 0;
  return stream->window != nullptr;
}

static void slide_window(InputStream* stream, u64 chunk_offset) {
  u64 drop = chunk_offset - stream->window_offset;
  u64 keep = stream->window_length - drop;
  memmove(stream->window, stream->window + drop, keep);
  stream->window_offset = chunk_offset;
  stream->window_length = keep;
}

// Makes the window hold the input from chunk_offset to chunk_offset + need, or to its end.
static void fill_window(EngineState* state, InputStream* stream, u64 chunk_offset, u64 need) {
  if (chunk_offset + need > stream->window_offset + stream->capacity)
    slide_window(stream, chunk_offset);
  u64 want = chunk_offset + need - stream->window_offset;
  if (stream->window_length >= want || stream->at_end) return;
  u64 got = read_input(state, stream, stream->window_offset + stream->window_length,
                       stream->window + stream->window_length, want - stream->window_length);
  stream->window_length += got;
  memset(stream->window + stream->window_length, 0, kChunkSlack);
}

static void skip_start(EngineState* state, InputStream* stream) {
  if (state->skip == 0) return;
  u64 bytes = static_cast<u64>(state->block_size) * static_cast<u64>(state->skip);
  stream->start = bytes;
  if (stream->seekable) {
    fseeko(stream->stream, static_cast<off_t>(bytes), SEEK_SET);
  } else {
    for (u64 i = 0; i < bytes && fgetc(stream->stream) != EOF; ++i) {
    }
  }
  if (stream->total_size != 0) stream->total_size -= std::min(bytes, stream->total_size);
}

int search_stream(EngineState* state, InputStream* stream) {
  u64 chunk = chunk_bytes(state);
  u64 need = chunk + scanner_look_ahead(state);
  if (!open_window(stream, need)) {
    fprintf(stderr, "Ran out of memory in search_stream()\n");
    state->result = kSearchOutOfMemory;
    return 0;
  }
  skip_start(state, stream);
  u64 chunk_offset = 0;
  for (;;) {
    fill_window(state, stream, chunk_offset, need);
    u64 held = stream->window_offset + stream->window_length - chunk_offset;
    u64 length = std::min(chunk, held);
    if (length == 0) break;
    search_chunk(state, stream->window + (chunk_offset - stream->window_offset), stream, length,
                 chunk_offset);
    chunk_offset += length;
    if (get_mode(state, kModeQuiet)) continue;
    if (notify_scan(state, stream->total_size, chunk_offset, nullptr) == -2) break;
  }
  if (!get_mode(state, kModeQuiet)) fprintf(stderr, "|\n");
  free(stream->window);
  stream->window = nullptr;
  return 0;
}
