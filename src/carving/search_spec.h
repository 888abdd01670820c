/*
 * Declares the registration and cleanup of carve types in EngineState; set_search_def returns 1
 * for a known name or "all" and 0 otherwise.
 */
#ifndef RELUMO_CARVING_SEARCH_SPEC_H
#define RELUMO_CARVING_SEARCH_SPEC_H

#include "carving/engine_state.h"

int set_search_def(EngineState* state, const char* name, unsigned max_low, unsigned max_high);
/* Returns the new spec's index, or -1 when the table is full or an allocation fails. */
int init_builtin(EngineState* state, int type_id, const char* extension, const byte* header,
                 const byte* footer, unsigned header_length, unsigned footer_length,
                 u64 max_length, int case_sensitive);
void add_marker(EngineState* state, int index, const byte* value, unsigned length);
void init_all(EngineState* state);
void free_search_specs(EngineState* state);

#endif
