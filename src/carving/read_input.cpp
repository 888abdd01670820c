/*
 * Reads input bytes into a caller's buffer and keeps going past read errors where it can.
 * read_input makes one plain fread and, on a short read, tells end of data apart from an error.
 * For a seekable input with a known total_size, salvage retries the rest in sector-aligned pieces,
 * zero-fills the pieces that fail and reports each unreadable run once. at_end is set whenever
 * fewer bytes than asked come back.
 */
#include <cstdio>
#include <cstring>

#include "carving/input_stream.h"

static const u64 kSector = 512;

static void report_unreadable(const EngineState* state, const InputStream* stream, u64 from,
                              u64 to) {
  if (get_mode(state, kModeQuiet)) return;
  fprintf(stderr, "%s: %s: bytes %llu to %llu unreadable, read as zeros\n", state->program_name,
          stream->name, static_cast<unsigned long long>(from),
          static_cast<unsigned long long>(to - 1));
}

static int sector_read(InputStream* stream, u64 offset, byte* dst, u64 length, u64* got) {
  FILE* f = stream->stream;
  if (fseeko(f, static_cast<off_t>(stream->start + offset), SEEK_SET) != 0) return 0;
  *got = fread(dst, 1, length, f);
  if (!ferror(f)) return 1;
  // Clearing the error flag keeps one failed sector from making the ferror check fail for every
  // later sector.
  clearerr(f);
  return 0;
}

// After a failed read: go on sector by sector so that one bad sector costs only itself.
static u64 salvage(EngineState* state, InputStream* stream, u64 offset, byte* dst, u64 length) {
  // Without a known size a failing medium could never be walked to its end.
  if (stream->total_size == 0) return 0;
  u64 done = 0;
  u64 bad_from = 0;
  bool in_bad = false;
  while (done < length) {
    u64 pos = offset + done;
    // Each piece ends at the next 512-byte boundary of the medium, counted from start plus pos;
    // with start 0 and pos 1000 the piece is 512 - 488 = 24 bytes, and the pieces after it are
    // whole sectors.
    u64 piece = kSector - (pos + stream->start) % kSector;
    if (piece > length - done) piece = length - done;
    if (stream->total_size != 0 && pos >= stream->total_size) break;
    u64 got = 0;
    if (sector_read(stream, pos, dst + done, piece, &got)) {
      if (in_bad) report_unreadable(state, stream, bad_from, pos);
      in_bad = false;
      done += got;
      // A short read without an error means the data ended, so the loop stops instead of
      // zero-filling past the end.
      if (got < piece) break;
      continue;
    }
    if (!in_bad) bad_from = pos;
    in_bad = true;
    memset(dst + done, 0, piece);
    done += piece;
  }
  if (in_bad) report_unreadable(state, stream, bad_from, offset + done);
  // Leaves the file position just after the last byte handed back, where the next plain fread in
  // read_input expects it to be.
  fseeko(stream->stream, static_cast<off_t>(stream->start + offset + done), SEEK_SET);
  return done;
}

u64 read_input(EngineState* state, InputStream* stream, u64 offset, byte* dst, u64 length) {
  u64 n = fread(dst, 1, length, stream->stream);
  if (n == length) return n;
  if (!ferror(stream->stream)) {
    stream->at_end = 1;
    return n;
  }
  clearerr(stream->stream);
  if (!stream->seekable) {
    stream->at_end = 1;
    return n;
  }
  u64 more = salvage(state, stream, offset + n, dst + n, length - n);
  if (n + more < length) stream->at_end = 1;
  return n + more;
}
