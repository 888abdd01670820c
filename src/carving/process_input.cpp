/*
 * Opens the input named on the engine state, or stdin, as an InputStream and hands it to
 * search_stream. find_file_size asks a block device for its size first and falls back to seeking
 * to the end, returning 0 when neither works. stdin is searched with an unknown size of 0 and,
 * left zeroed, as not seekable. Quiet mode suppresses the messages.
 */
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <linux/fs.h>
#include <sys/ioctl.h>

#include "carving/input_stream.h"

static void report_error(const EngineState* state, const char* name) {
  if (get_mode(state, kModeQuiet)) return;
  fprintf(stderr, "%s: %s: %s\n", state->program_name, name, strerror(errno));
}

u64 find_file_size(FILE* f) {
  int sector = 0;
  // A block device answers both ioctl calls; if either fails, the size comes from seeking to the
  // end.
  if (ioctl(fileno(f), BLKSSZGET, &sector) == 0) {
    u64 bytes = 0;
    if (ioctl(fileno(f), BLKGETSIZE64, &bytes) == 0) return bytes;
  } else {
    perror("ioctl");
  }
  if (fseeko(f, 0, SEEK_END) != 0) return 0;
  off_t end = ftello(f);
  // The position is put back at the start for the search that follows.
  fseeko(f, 0, SEEK_SET);
  return end > 0 ? static_cast<u64>(end) : 0;
}

static void scan(EngineState* state, InputStream* stream) {
  if (!get_mode(state, kModeQuiet)) fprintf(stderr, "Processing: %s\n|", stream->name);
  search_stream(state, stream);
}

void process_file(EngineState* state) {
  char resolved[PATH_MAX];
  // A name realpath cannot resolve is reported and skipped before any open.
  if (realpath(state->input_file, resolved) == nullptr) {
    report_error(state, state->input_file);
    return;
  }
  InputStream stream = {};
  stream.name = state->input_file;
  // Opened by the name given: a /proc/self/fd name then reaches the open file itself.
  stream.stream = fopen(state->input_file, "rb");
  if (stream.stream == nullptr) {
    report_error(state, state->input_file);
    return;
  }
  stream.total_size = find_file_size(stream.stream);
  // A pipe or other stream that fseeko cannot move is marked not seekable.
  stream.seekable = fseeko(stream.stream, 0, SEEK_CUR) == 0;
  scan(state, &stream);
  fclose(stream.stream);
}

void process_stdin(EngineState* state) {
  set_input_file(state, "stdin");
  InputStream stream = {};
  stream.name = state->input_file;
  stream.stream = stdin;
  stream.total_size = 0;
  scan(state, &stream);
}
