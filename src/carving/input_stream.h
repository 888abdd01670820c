#ifndef RELUMO_CARVING_INPUT_STREAM_H
#define RELUMO_CARVING_INPUT_STREAM_H

#include <cstdio>

#include "carving/engine_state.h"

// One input and the window the scanner keeps over it: the current chunk plus the
// look-ahead its extractors may need, followed by kChunkSlack zero bytes.
struct InputStream {
  char* name;
  u64 total_size;
  FILE* stream;
  int seekable;
  u64 start;          // absolute position of input offset 0 (after the skip)
  byte* window;       // capacity + kChunkSlack bytes
  u64 capacity;
  u64 window_offset;  // input offset of window[0]
  u64 window_length;  // bytes of input held from window[0]
  int at_end;         // the input has no more bytes
};

void process_file(EngineState* state);
void process_stdin(EngineState* state);
u64 find_file_size(FILE* f);
int search_stream(EngineState* state, InputStream* stream);
int search_chunk(EngineState* state, byte* chunk, InputStream* stream, u64 chunk_length,
                 u64 chunk_offset);

// Reads length bytes at the input offset into dst, retrying a failed read in
// 512-byte pieces; unreadable pieces become zeros. Returns the bytes delivered,
// short only at the end of the input.
u64 read_input(EngineState* state, InputStream* stream, u64 offset, byte* dst, u64 length);

#endif
