/*
 * A Boyer–Moore–Horspool style byte search in which '?' in a pattern matches any byte and letters
 * may match in either case. init_bm_table builds the shift table once per pattern. bm_search and
 * bm_search_skipn use that table to jump along the text, then call memwildcardcmp to confirm each
 * candidate window.
 */
#include "carving/bm_search.h"

#include <cctype>

static int ascii_lower(int c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
static int ascii_upper(int c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

void init_bm_table(const byte* pattern, unsigned table[256], unsigned length, int case_sensitive,
                   int direction) {
  (void)direction;
  // A byte absent from the pattern moves the window a whole pattern length. Later positions
  // overwrite earlier ones, so "abc" gives a=2, b=1, c=0 and 3 for every other byte.
  for (int c = 0; c < 256; ++c) table[c] = length;
  for (unsigned i = 0; i < length; ++i) {
    unsigned shift = length - 1 - i;
    byte b = pattern[i];
    // A wildcard matches every byte, so every entry is lowered to its shift.
    if (b == kWildcard)
      for (int c = 0; c < 256; ++c) table[c] = shift;
    table[b] = shift;
    if (!case_sensitive) {
      table[ascii_lower(b)] = shift;
      table[ascii_upper(b)] = shift;
    }
  }
}

int memwildcardcmp(const byte* pattern, const byte* text, unsigned length, int case_sensitive) {
  for (unsigned i = 0; i < length; ++i) {
    byte p = pattern[i];
    byte t = text[i];
    if (p == kWildcard || p == t) continue;
    if (!case_sensitive && p >= 65 && p <= 122 && t >= 65 && t <= 122 && (p - t == 32 || t - p == 32))
      continue;
    return p - t;
  }
  return 0;
}

byte* bm_search_skipn(const byte* pattern, unsigned pattern_length, const byte* text,
                      unsigned text_length, const unsigned table[256], int case_sensitive,
                      int direction, unsigned start) {
  (void)direction;
  if (pattern_length == 0) return const_cast<byte*>(text);
  u64 k = start;
  while (k < text_length) {
    // k indexes the text byte under the pattern's last byte. A shift of 0 means that byte may end
    // a match, so the whole window is compared.
    unsigned shift = table[text[k]];
    if (shift != 0) {
      k += shift;
      continue;
    }
    const byte* at = text + k - (pattern_length - 1);
    // The length check keeps a window that would start before the text from counting as a match.
    if (k + 1 >= pattern_length && memwildcardcmp(pattern, at, pattern_length, case_sensitive) == 0)
      return const_cast<byte*>(at);
    k += 1;
  }
  return nullptr;
}

byte* bm_search(const byte* pattern, unsigned pattern_length, const byte* text,
                unsigned text_length, const unsigned table[256], int case_sensitive,
                int direction) {
  if (pattern_length == 0) return const_cast<byte*>(text);
  return bm_search_skipn(pattern, pattern_length, text, text_length, table, case_sensitive,
                         direction, pattern_length - 1);
}
