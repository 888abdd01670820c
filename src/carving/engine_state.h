#ifndef RELUMO_CARVING_ENGINE_STATE_H
#define RELUMO_CARVING_ENGINE_STATE_H

#include "carving/engine_types.h"
#include "cdr/pod_record.h"
#include "cdr/recovery_type.h"

enum EngineMode : unsigned {
  kModeVerbose = 2,
  kModeQuiet = 4,
  kModeIndirect = 8,
  kModeQuick = 16,
  kModeWriteAll = 32,
  kModeWriteAudit = 64,
  kModeMulti = 128,
};

enum { kMaxSearchSpecs = 50, kMaxMarkers = 5, kChunkSlack = 128 };

// Results of search(): the caller decides what a failure means for the process.
enum SearchResult {
  kSearchOk = 0,
  kSearchExit = 1,          // "-h" or "-V" answered; nothing scanned
  kSearchUsageError = 2,    // unknown option or missing argument
  kSearchUnknownType = 3,   // a "-t" piece that names no type
  kSearchOutOfMemory = 4,
};

struct Marker {
  byte* value;
  unsigned length;
  unsigned skip_table[256];
};

struct SearchSpec {
  const char* extension;
  int type_id;
  u64 max_length;
  byte* header;
  unsigned header_length;
  unsigned header_skip_table[256];
  byte* footer;
  unsigned footer_length;
  unsigned footer_skip_table[256];
  Marker markers[kMaxMarkers];
  unsigned marker_count;
  int case_sensitive;
  int emitted;
  sPodDir* type_folder;
  char* owned_extension;
};

struct OleWorkArea;

struct EngineState {
  u64 mode;
  char* config_file;
  char* input_file;
  int spec_count;
  int chunk_size;
  int block_size;
  int skip;
  sPodDir* parent_dir;
  ScanFunc scan_func;
  void* userdata;
  // Kept per search rather than process-wide so searches may run side by side.
  SearchSpec search_spec[kMaxSearchSpecs];
  byte wildcard;
  int result;
  const char* program_name;
  OleWorkArea* ole_work;
};

int initialize_state(EngineState* state, int argc, char** argv);
void free_state(EngineState* state);
void set_mode(EngineState* state, unsigned low_bits, unsigned high_bits);
int get_mode(const EngineState* state, unsigned bits);
void set_chunk(EngineState* state, int size);
void set_block(EngineState* state, int size);
void set_skip(EngineState* state, int blocks);
void set_config_file(EngineState* state, const char* path);
void set_input_file(EngineState* state, const char* name);

// Releases what the compound-file extractor kept in the state.
void free_ole_work(EngineState* state);

#endif
