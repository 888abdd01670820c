#include <cstdlib>
#include <cstring>

#include "carving/input_stream.h"

// Room for twice what one chunk may need: what was read ahead moves down only
// after at least a chunk plus look-ahead of input went by.
int open_window(InputStream* stream, u64 need) {
  stream->capacity = 2 * need;
  stream->need = need;
  stream->window = take_window_memory(stream->capacity + kChunkSlack);
  stream->window_offset = 0;
  stream->window_length = 0;
  return stream->window != nullptr;
}

void close_window(InputStream* stream) {
  give_window_memory(stream->window, stream->capacity + kChunkSlack);
  stream->window = nullptr;
}

void begin_chunk_window(InputStream* stream, u64 chunk_offset) {
  u64 consumed = chunk_offset - stream->window_offset;
  if (stream->window_length <= consumed) {
    // Nothing read ahead: start over at the front, no copying.
    stream->window_offset = chunk_offset;
    stream->window_length = 0;
    return;
  }
  if (consumed + stream->need <= stream->capacity) return;
  u64 keep = stream->window_length - consumed;
  memmove(stream->window, stream->window + consumed, keep);
  stream->window_offset = chunk_offset;
  stream->window_length = keep;
}

u64 ensure_window(EngineState* state, InputStream* stream, u64 input_end) {
  u64 held_end = stream->window_offset + stream->window_length;
  if (held_end < input_end && !stream->at_end) {
    u64 got = read_input(state, stream, held_end, stream->window + stream->window_length,
                         input_end - held_end);
    stream->window_length += got;
    memset(stream->window + stream->window_length, 0, kChunkSlack);
  }
  return stream->window_offset + stream->window_length;
}
