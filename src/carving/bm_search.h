/*
 * Declares the shift-table search: build a table with init_bm_table, then pass the same pattern,
 * length, table and case flag to bm_search or bm_search_skipn.
 */
#ifndef RELUMO_CARVING_BM_SEARCH_H
#define RELUMO_CARVING_BM_SEARCH_H

#include "carving/engine_types.h"

enum { kWildcard = '?' };

void init_bm_table(const byte* pattern, unsigned table[256], unsigned length, int case_sensitive,
                   int direction);
int memwildcardcmp(const byte* pattern, const byte* text, unsigned length, int case_sensitive);
byte* bm_search(const byte* pattern, unsigned pattern_length, const byte* text,
                unsigned text_length, const unsigned table[256], int case_sensitive,
                int direction);
/* start is the text index aligned with the pattern's last byte; bm_search passes pattern_length -
   1, the first full window. */
byte* bm_search_skipn(const byte* pattern, unsigned pattern_length, const byte* text,
                      unsigned text_length, const unsigned table[256], int case_sensitive,
                      int direction, unsigned start);

#endif
