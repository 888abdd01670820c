#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

namespace {

const u64 kLongStream = 1048575;  // a stream that ran this far is kept when it goes astray
const u64 kSearchWindow = 2048;
const u64 kLargestPacket = 51200;
const u64 kShortest = 1023;

enum Step { kFinish, kGiveUp, kSkip, kSkipFromQ, kSearchAgain };

struct MpegWalk {
  const byte* found;
  u64 available;
  const SearchSpec* spec;
  u64 q;      // where the last start code search began
  u64 total;  // running sum the packet checks compare with max_length
  u64 end;    // where the stream finishes, for kFinish
};

Step stray(MpegWalk* w) {
  if (w->q <= kLongStream) return kSkipFromQ;
  w->end = w->q;
  return kFinish;
}

// Follows packets by their lengths from the start code at m until a code that is not a packet.
Step follow_packets(MpegWalk* w, u64 m) {
  for (;;) {
    if (!field_fits(w->available, m + 3, 1)) return kGiveUp;
    byte k = w->found[m + 3];
    if (k == 0xb9) {
      w->end = m;
      return kFinish;
    }
    if (k == 0xba || k == 0x00) {
      w->q = m + 3;
      return kSearchAgain;
    }
    if (k < 0xbb || k > 0xef) return stray(w);
    if (!field_fits(w->available, m + 4, 2)) return kGiveUp;
    u64 length = htos(w->found + m + 4, 0);
    w->total += length + m;
    if (length == 0) return kSkipFromQ;
    if (length <= w->available - m) {
      m += 6 + length;
      continue;
    }
    if (length > kLargestPacket) return kSkipFromQ;
    if (w->total < w->spec->max_length) return kGiveUp;
    return stray(w);
  }
}

// Searches the next start code from q within the search window.
Step next_start_code(MpegWalk* w, u64 window) {
  const Marker& code = w->spec->markers[0];
  u64 length = smaller(window, w->available - w->q);
  byte* m = bm_search(code.value, code.length, w->found + w->q, static_cast<unsigned>(length),
                      code.skip_table, 1, 0);
  if (m == nullptr) {
    if (w->q <= kLongStream) return kSkip;
    w->end = w->q;
    return kFinish;
  }
  return follow_packets(w, static_cast<u64>(m - w->found));
}

}  // namespace

RELUMO_EXTRACTOR(extract_mpeg) {
  (void)kind;
  if (!field_fits(available, 15, 1) || found[15] != 0xbb || spec->marker_count == 0)
    return found + spec->header_length;
  MpegWalk w = {found, available, spec, 0, 0, 0};
  u64 window = smaller(available, kSearchWindow);
  Step step = kSearchAgain;
  while (step == kSearchAgain) step = next_start_code(&w, window);
  if (step == kGiveUp) return nullptr;
  if (step == kSkipFromQ) return found + w.q + spec->header_length;
  u64 size = w.end + spec->footer_length;
  if (step == kSkip || size <= kShortest) return found + spec->header_length;
  size = smaller(size, available);
  write_to_disk(state, spec, size, chunk_offset + static_cast<u64>(header_offset));
  return found + size;
}
