/*
 * Creates, updates and releases an EngineState: its defaults, its mode bits and the strings it
 * owns.
 */
#include "carving/engine_state.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "carving/bm_search.h"
#include "carving/search_spec.h"

static const char kDefaultConfigFile[] = "relumo-search.conf";

// Returns a malloc'd copy that the caller frees. A relative path is joined to the current working
// directory, or kept as it is when getcwd fails.
static char* absolute_path(const char* path) {
  if (path[0] == '/') return strdup(path);
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return strdup(path);
  std::string joined = std::string(cwd) + "/" + path;
  return strdup(joined.c_str());
}

int initialize_state(EngineState* state, int argc, char** argv) {
  (void)argc;
  state->mode = 0;
  state->input_file = nullptr;
  state->spec_count = 0;
  state->chunk_size = 4;
  state->block_size = 512;
  state->skip = 0;
  // The default config file is resolved against the directory that is current at initialisation.
  state->config_file = absolute_path(kDefaultConfigFile);
  state->wildcard = kWildcard;
  state->program_name = (argv != nullptr && argv[0] != nullptr) ? argv[0] : "search";
  return 0;
}

void free_state(EngineState* state) {
  free(state->config_file);
  state->config_file = nullptr;
  // Passing null frees the held input name.
  set_input_file(state, nullptr);
  free_search_specs(state);
  free_ole_work(state);
}

void set_mode(EngineState* state, unsigned low_bits, unsigned high_bits) {
  // Bits are only ORed in and never cleared; high_bits land in the upper 32 bits.
  state->mode |= static_cast<u64>(low_bits) | (static_cast<u64>(high_bits) << 32);
}

int get_mode(const EngineState* state, unsigned bits) {
  // Only the lower 32 bits are tested, so bits set through high_bits are never seen here.
  return static_cast<int>(static_cast<unsigned>(state->mode) & bits);
}

void set_chunk(EngineState* state, int size) { state->chunk_size = size; }

void set_block(EngineState* state, int size) { state->block_size = size; }

void set_skip(EngineState* state, int blocks) { state->skip = blocks; }

void set_config_file(EngineState* state, const char* path) {
  free(state->config_file);
  state->config_file = absolute_path(path);
}

void set_input_file(EngineState* state, const char* name) {
  free(state->input_file);
  state->input_file = name != nullptr ? strdup(name) : nullptr;
}
