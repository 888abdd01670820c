#ifndef RELUMO_CARVING_EXTRACTORS_H
#define RELUMO_CARVING_EXTRACTORS_H

#include "carving/engine_state.h"

// Every extractor: a file emitted for this hit starts at chunk_offset + header_offset;
// the result is where the header search goes on, or null when no file was emitted
// and the bytes available could not decide. available never exceeds what the
// window holds; kChunkSlack readable bytes follow it.
typedef byte* (*Extractor)(EngineState* state, i64 header_offset, byte* found, u64 available,
                           SearchSpec* spec, u64 chunk_offset, const char* kind);

#define RELUMO_EXTRACTOR(name)                                                        \
  byte* name(EngineState* state, i64 header_offset, byte* found, u64 available,      \
             SearchSpec* spec, u64 chunk_offset, const char* kind)

RELUMO_EXTRACTOR(extract_jpeg);
RELUMO_EXTRACTOR(extract_png);
RELUMO_EXTRACTOR(extract_gif);
RELUMO_EXTRACTOR(extract_bmp);
RELUMO_EXTRACTOR(extract_mpeg);
RELUMO_EXTRACTOR(extract_mov);
RELUMO_EXTRACTOR(extract_wmv);
RELUMO_EXTRACTOR(extract_riff);
RELUMO_EXTRACTOR(extract_zip);
RELUMO_EXTRACTOR(extract_pdf);
RELUMO_EXTRACTOR(extract_htm);
RELUMO_EXTRACTOR(extract_cpp);
RELUMO_EXTRACTOR(extract_exe);
RELUMO_EXTRACTOR(extract_rar);
RELUMO_EXTRACTOR(extract_ole);

#endif
