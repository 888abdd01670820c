/*
 * Registers the file types to carve as search specs in EngineState. A fixed table maps one or two
 * names to a type id, extension, header and footer bytes, default max length and case sensitivity.
 * set_search_def looks up a name, or "all" for a fixed subset with its own lengths. init_builtin
 * copies the patterns into the next free spec, builds their skip tables and adds a folder under
 * parent_dir, and add_markers attaches extra patterns for three type ids. free_search_specs
 * releases what init_builtin and add_marker allocated and resets spec_count.
 */
#include "carving/search_spec.h"

#include <cstdlib>
#include <cstring>

#include "carving/bm_search.h"

namespace {

const u64 kMiB = 1048576;

// names holds up to two lookup names, with nullptr in an unused slot.
struct TypeDef {
  const char* names[2];
  int type_id;
  const char* extension;
  const char* header;
  unsigned header_length;
  const char* footer;
  unsigned footer_length;
  u64 max_length;
  int case_sensitive;
};

// Each macro expands to pattern, length pairs: OLE_HEADER fills header and header_length, while
// RIFF_PATTERNS and ZIP_PATTERNS fill header through footer_length.
#define OLE_HEADER "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\0\0\0\0\0\0\0\0", 16
#define RIFF_PATTERNS "RIFF", 4, "INFO", 4
#define ZIP_PATTERNS "PK\x03\x04", 4, "PK\x05\x06", 4

// Lengths are given explicitly because several patterns contain zero bytes, which strlen would
// stop at.
const TypeDef kTypes[] = {
    {{"jpg", "jpeg"}, 0, "jpg", "\xff\xd8\xff", 3, "\xff\xd9", 2, 20 * kMiB, 1},
    {{"gif", nullptr}, 1, "gif", "GIF8", 4, "\x00\x3b", 2, 1 * kMiB, 1},
    {{"bmp", nullptr}, 2, "bmp", "BM", 2, "", 0, 2 * kMiB, 1},
    {{"mpg", "mpeg"}, 3, "mpg", "\x00\x00\x01\xba", 4, "\x00\x00\x01\xb9", 4, 50 * kMiB, 1},
    {{"pdf", nullptr}, 4, "pdf", "%PDF-1.", 7, "%%EOF", 5, 20 * kMiB, 1},
    {{"doc", nullptr}, 5, "doc", OLE_HEADER, "", 0, 20 * kMiB, 1},
    {{"avi", nullptr}, 6, "avi", RIFF_PATTERNS, 20 * kMiB, 1},
    {{"wmv", nullptr}, 7, "wmv", "\x30\x26\xb2\x75\x8e\x66\xcf\x11", 8,
     "\xa1\xdc\xab\x8c\x47\xa9", 6, 20 * kMiB, 1},
    {{"html", "htm"}, 8, "htm", "<html", 5, "</html>", 7, 1 * kMiB, 0},
    {{"zip", nullptr}, 9, "zip", ZIP_PATTERNS, 100 * kMiB, 1},
    {{"mov", nullptr}, 10, "mov", "moov", 4, "", 0, 40 * kMiB, 1},
    {{"xls", nullptr}, 11, "xls", OLE_HEADER, "", 0, 10 * kMiB, 1},
    {{"ppt", nullptr}, 12, "ppt", OLE_HEADER, "", 0, 10 * kMiB, 1},
    {{"wpd", nullptr}, 13, "wpd", "\xffWPC", 4, "", 0, 1 * kMiB, 1},
    {{"cpp", nullptr}, 14, "cpp", "#include", 8, "char", 4, 1 * kMiB, 1},
    {{"ole", "office"}, 15, "ole", OLE_HEADER, "", 0, 10 * kMiB, 1},
    {{"gzip", "gz"}, 16, "gz", "\x1f\x8b", 2, "\0\0\0\0", 4, 100 * kMiB, 1},
    {{"rif", nullptr}, 17, "rif", RIFF_PATTERNS, 20 * kMiB, 1},
    {{"wav", nullptr}, 18, "wav", RIFF_PATTERNS, 20 * kMiB, 1},
    {{"vjpeg", nullptr}, 19, "mov", "pnot", 4, "", 0, 40 * kMiB, 1},
    {{"sxw", nullptr}, 20, "sxw", ZIP_PATTERNS, 10 * kMiB, 1},
    {{"sxc", nullptr}, 21, "sxc", ZIP_PATTERNS, 10 * kMiB, 1},
    {{"sxi", nullptr}, 22, "sxi", ZIP_PATTERNS, 10 * kMiB, 1},
    {{"png", nullptr}, 24, "png", "\x89PNG\r\n\x1a\n", 8, "IEND", 4, 1 * kMiB, 1},
    {{"rar", nullptr}, 25, "rar", "Rar!\x1a\x07\x00", 7, "\0\0\0\0\0\0\0\0", 8, 100 * kMiB, 1},
    {{"exe", nullptr}, 26, "exe", "MZ", 2, "", 0, 1 * kMiB, 1},
    {{"elf", nullptr}, 27, "elf", "\x7f" "ELF", 4, "", 0, 1 * kMiB, 1},
    {{"reg", nullptr}, 28, "reg", "regf", 4, "", 0, 2 * kMiB, 1},
};

// Linear search over both name slots of every entry; an unknown name gives nullptr.
const TypeDef* find_type(const char* name) {
  for (const TypeDef& t : kTypes) {
    for (const char* n : t.names)
      if (n != nullptr && strcmp(n, name) == 0) return &t;
  }
  return nullptr;
}

// A max_length of 0 means the table's own default.
int register_type(EngineState* state, const TypeDef& t, u64 max_length) {
  return init_builtin(state, t.type_id, t.extension, reinterpret_cast<const byte*>(t.header),
                      reinterpret_cast<const byte*>(t.footer), t.header_length, t.footer_length,
                      max_length != 0 ? max_length : t.max_length, t.case_sensitive);
}

// One extra byte is allocated and zeroed, so even a length-0 pattern yields a non-null buffer; the
// caller owns and frees it.
byte* copy_bytes(const byte* src, unsigned length) {
  byte* dst = static_cast<byte*>(malloc(length + 1));
  if (dst == nullptr) return nullptr;
  memcpy(dst, src, length);
  dst[length] = 0;
  return dst;
}

}  // namespace

int init_builtin(EngineState* state, int type_id, const char* extension, const byte* header,
                 const byte* footer, unsigned header_length, unsigned footer_length,
                 u64 max_length, int case_sensitive) {
  // Returns -1 when every kMaxSearchSpecs slot is taken, and add_markers then adds nothing.
  if (state->spec_count >= kMaxSearchSpecs) return -1;
  int n = state->spec_count;
  SearchSpec* s = &state->search_spec[n];
  memset(s, 0, sizeof(*s));
  s->type_id = type_id;
  s->owned_extension = strdup(extension);
  s->extension = s->owned_extension;
  s->max_length = max_length;
  s->case_sensitive = case_sensitive;
  s->header = copy_bytes(header, header_length);
  s->header_length = header_length;
  s->footer = copy_bytes(footer, footer_length);
  s->footer_length = footer_length;
  // On any failed allocation the slot is freed and zeroed and spec_count is left as it was, so the
  // slot is reused by the next registration.
  if (s->owned_extension == nullptr || s->header == nullptr || s->footer == nullptr) {
    free(s->owned_extension);
    free(s->header);
    free(s->footer);
    memset(s, 0, sizeof(*s));
    return -1;
  }
  init_bm_table(s->header, s->header_skip_table, header_length, case_sensitive, 0);
  init_bm_table(s->footer, s->footer_skip_table, footer_length, case_sensitive, 0);
  // spec_count rises only once the spec is complete, so free_search_specs never meets a half-built
  // entry.
  state->spec_count++;
  // A folder that cannot be made leaves type_folder null, and write_to_disk then records the file
  // without appending it anywhere.
  sPodDir* folder = NewPodDir(state->parent_dir, extension);
  if (folder != nullptr) AppendPodDir(state->parent_dir, folder);
  s->type_folder = folder;
  return n;
}

void add_marker(EngineState* state, int index, const byte* value, unsigned length) {
  SearchSpec* s = &state->search_spec[index];
  // Markers beyond kMaxMarkers, and those whose copy fails, are dropped without any report.
  if (s->marker_count >= kMaxMarkers) return;
  Marker* m = &s->markers[s->marker_count];
  m->value = copy_bytes(value, length);
  if (m->value == nullptr) return;
  m->length = length;
  // Marker skip tables are always built case-sensitive, whatever the spec's own setting.
  init_bm_table(m->value, m->skip_table, length, 1, 0);
  s->marker_count++;
}

static void add_markers(EngineState* state, int index, int type_id) {
  // A negative index from a failed registration adds nothing.
  if (index < 0) return;
  const byte* b;
  if (type_id == 3) {
    b = reinterpret_cast<const byte*>("\x00\x00\x01");
    add_marker(state, index, b, 3);
  } else if (type_id == 4) {
    add_marker(state, index, reinterpret_cast<const byte*>("/L "), 3);
    add_marker(state, index, reinterpret_cast<const byte*>("obj"), 3);
    add_marker(state, index, reinterpret_cast<const byte*>("/Linearized"), 11);
  } else if (type_id == 14) {
    add_marker(state, index, reinterpret_cast<const byte*>("int"), 3);
  }
}

int set_search_def(EngineState* state, const char* name, unsigned max_low, unsigned max_high) {
  if (strcmp(name, "all") == 0) {
    init_all(state);
    // "all" reports success whatever happens to the individual registrations.
    return 1;
  }
  const TypeDef* t = find_type(name);
  if (t == nullptr) return 0;
  // Joins two 32-bit halves: max_high 1 and max_low 0 give 4294967296; both 0 keep the table
  // default.
  u64 max_length = (static_cast<u64>(max_high) << 32) | max_low;
  add_markers(state, register_type(state, *t, max_length), t->type_id);
  return 1;
}

void init_all(EngineState* state) {
  static const struct {
    const char* name;
    u64 max_length;
  } kAll[] = {{"jpg", 20 * kMiB}, {"gif", 1 * kMiB},   {"bmp", 2 * kMiB},   {"wmv", 40 * kMiB},
              {"mov", 40 * kMiB}, {"rif", 20 * kMiB},  {"htm", 1 * kMiB},   {"ole", 5 * kMiB},
              {"zip", 100 * kMiB}, {"rar", 100 * kMiB}, {"exe", 1 * kMiB},  {"png", 1 * kMiB},
              {"mpg", 50 * kMiB}, {"pdf", 40 * kMiB}};
  for (const auto& a : kAll) {
    // Every name listed here is in kTypes, so t is never null.
    const TypeDef* t = find_type(a.name);
    add_markers(state, register_type(state, *t, a.max_length), t->type_id);
  }
}

void free_search_specs(EngineState* state) {
  for (int i = 0; i < state->spec_count; ++i) {
    SearchSpec* s = &state->search_spec[i];
    free(s->owned_extension);
    free(s->header);
    free(s->footer);
    for (unsigned m = 0; m < s->marker_count; ++m) free(s->markers[m].value);
  }
  state->spec_count = 0;
}
