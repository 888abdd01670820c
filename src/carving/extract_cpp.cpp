#include "carving/extractors.h"

RELUMO_EXTRACTOR(extract_cpp) {
  (void)state, (void)header_offset, (void)found, (void)available, (void)spec, (void)chunk_offset,
      (void)kind;
  return nullptr;
}
