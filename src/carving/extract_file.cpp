/*
 * Routes a header hit to the extractor listed for the spec's type_id. It returns where that
 * extractor says the scan goes on, and null for a type with no row.
 */
#include <cstddef>

#include "carving/extractors.h"
#include "carving/scanner.h"

struct ExtractorRow {
  int type_id;
  Extractor extractor;
  const char* kind;
};

// Several types share one extractor and differ only in kind. extract_ole writes only when kind is
// "all" or appears in the detected extension.
static const ExtractorRow kExtractors[] = {
    {0, extract_jpeg, "all"},  {1, extract_gif, "all"},  {2, extract_bmp, "all"},
    {3, extract_mpeg, "all"},  {4, extract_pdf, "all"},  {5, extract_ole, "doc"},
    {6, extract_riff, "avi"},  {7, extract_wmv, "all"},  {8, extract_htm, "all"},
    {9, extract_zip, "all"},   {10, extract_mov, "all"}, {11, extract_ole, "xls"},
    {12, extract_ole, "ppt"},  {14, extract_cpp, "all"}, {15, extract_ole, "all"},
    {17, extract_riff, "all"}, {18, extract_riff, "wav"}, {19, extract_mov, "all"},
    {20, extract_zip, "sxw"},  {21, extract_zip, "sxc"}, {22, extract_zip, "sxi"},
    {24, extract_png, "all"},  {25, extract_rar, "all"}, {26, extract_exe, "all"},
};

byte* extract_file(EngineState* state, i64 header_offset, byte* found, u64 available,
                   SearchSpec* spec, u64 chunk_offset) {
  for (const ExtractorRow& row : kExtractors) {
    if (row.type_id != spec->type_id) continue;
    return row.extractor(state, header_offset, found, available, spec, chunk_offset, row.kind);
  }
  return nullptr;
}
