#ifndef RELUMO_CARVING_MEDIA_FIELDS_H
#define RELUMO_CARVING_MEDIA_FIELDS_H

#include <cstdint>

#include "carving/bm_search.h"
#include "carving/engine_state.h"

// True when the length bytes at pos lie wholly within the first `available` bytes;
// written so that a huge pos or length read from the data cannot overflow.
inline bool field_fits(u64 available, u64 pos, u64 length) {
  return pos <= available && length <= available - pos;
}

// Searches the entry's footer over length bytes from `from`; null when absent.
inline byte* find_footer(const SearchSpec* spec, byte* from, u64 length) {
  if (length > UINT32_MAX) length = UINT32_MAX;
  return bm_search(spec->footer, spec->footer_length, from, static_cast<unsigned>(length),
                   spec->footer_skip_table, spec->case_sensitive, 0);
}

inline u64 smaller(u64 a, u64 b) { return a < b ? a : b; }

#endif
