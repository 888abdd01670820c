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
  u64 need;           // one chunk plus the look-ahead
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

// Window memory, reused from the previous search when it has the same size.
byte* take_window_memory(u64 size);
void give_window_memory(byte* memory, u64 size);

int open_window(InputStream* stream, u64 need);
void close_window(InputStream* stream);
// Lines the window up for the chunk at chunk_offset; its bytes are read by ensure_window.
void begin_chunk_window(InputStream* stream, u64 chunk_offset);
// Reads until the window holds the input up to input_end or the input ends;
// returns the input offset where the held bytes end. Never moves held bytes.
u64 ensure_window(EngineState* state, InputStream* stream, u64 input_end);

// Reads length bytes at the input offset into dst, retrying a failed read in
// 512-byte pieces; unreadable pieces become zeros. Returns the bytes delivered,
// short only at the end of the input.
u64 read_input(EngineState* state, InputStream* stream, u64 offset, byte* dst, u64 length);

#endif
