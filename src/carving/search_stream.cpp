/*
 * Scans one input stream in fixed-size chunks. search_stream opens a window large enough for a
 * chunk plus the largest max_length and skips the requested number of leading blocks. It then
 * loads each chunk through the window and hands it to search_chunk. This repeats until no bytes
 * remain or the progress callback returns -2.
 */
#include <algorithm>
#include <cstdio>

#include "carving/input_stream.h"
#include "carving/scanner.h"

static const u64 kMiB = 1048576;

static u64 chunk_bytes(const EngineState* state) {
  // Chunk size in MiB, 4 when unset or not positive, capped at 1024: chunk_size 8 gives 8388608
  // bytes.
  int mib = state->chunk_size > 0 ? state->chunk_size : 4;
  return static_cast<u64>(std::min(mib, 1024)) * kMiB;
}

// The bytes after a chunk that a candidate may be handed: the largest max_length registered.
static u64 look_ahead(const EngineState* state) {
  u64 look = 0;
  for (int i = 0; i < state->spec_count; ++i)
    look = std::max(look, state->search_spec[i].max_length);
  return look;
}

static void skip_start(EngineState* state, InputStream* stream) {
  if (state->skip == 0) return;
  // block_size 512 and skip 10 give 5120 bytes skipped.
  u64 bytes = static_cast<u64>(state->block_size) * static_cast<u64>(state->skip);
  stream->start = bytes;
  if (stream->seekable) {
    fseeko(stream->stream, static_cast<off_t>(bytes), SEEK_SET);
  } else {
    for (u64 i = 0; i < bytes && fgetc(stream->stream) != EOF; ++i) {
    }
  }
  // total_size shrinks by the skipped bytes, clamped at 0, and an unknown size of 0 stays 0.
  if (stream->total_size != 0) stream->total_size -= std::min(bytes, stream->total_size);
}

int search_stream(EngineState* state, InputStream* stream) {
  u64 chunk = chunk_bytes(state);
  if (!open_window(stream, chunk + look_ahead(state))) {
    fprintf(stderr, "Ran out of memory in search_stream()\n");
    state->result = kSearchOutOfMemory;
    return 0;
  }
  skip_start(state, stream);
  u64 chunk_offset = 0;
  for (;;) {
    begin_chunk_window(stream, chunk_offset);
    u64 held_end = ensure_window(state, stream, chunk_offset + chunk);
    u64 length = std::min(chunk, held_end - chunk_offset);
    // Stops once the window holds no bytes at or after chunk_offset.
    if (length == 0) break;
    search_chunk(state, stream->window + (chunk_offset - stream->window_offset), stream, length,
                 chunk_offset);
    chunk_offset += length;
    // In quiet mode no progress is reported, so the callback cannot stop the loop at this point.
    if (get_mode(state, kModeQuiet)) continue;
    if (notify_scan(state, stream->total_size, chunk_offset, nullptr) == -2) break;
  }
  if (!get_mode(state, kModeQuiet)) fprintf(stderr, "|\n");
  close_window(stream);
  return 0;
}
