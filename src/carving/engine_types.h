/*
 * Short fixed-width type names shared by the search engine code.
 */
#ifndef RELUMO_CARVING_ENGINE_TYPES_H
#define RELUMO_CARVING_ENGINE_TYPES_H

#include <cstdint>

typedef unsigned char byte;
typedef uint64_t u64;
typedef int64_t i64;

#endif
