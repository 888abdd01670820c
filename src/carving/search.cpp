/*
 * Runs one carving search from command-line style arguments. search allocates and initializes an
 * EngineState and supplies its own root folder when the caller gives none. run then parses the
 * arguments and registers the "all" set when no type was chosen. It processes each argument naming
 * a readable non-directory other than the configuration file, or standard input when there is
 * none. The state and any root made here are freed before the result is returned.
 */
#include "carving/search.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>

#include "carving/command_line.h"
#include "carving/engine_state.h"
#include "carving/input_stream.h"
#include "carving/search_spec.h"
#include "cdr/relumo_service.h"

static bool is_config_file(const EngineState* state, const char* element) {
  char resolved[PATH_MAX];
  // A path that cannot be resolved is never taken for the configuration file.
  if (realpath(element, resolved) == nullptr) return false;
  return strcmp(resolved, state->config_file) == 0;
}

// An input: openable for reading, not a directory, not the configuration file.
static bool is_input(const EngineState* state, const char* element) {
  FILE* probe = fopen(element, "rb");
  if (probe == nullptr) return false;
  fclose(probe);
  DIR* dir = opendir(element);
  if (dir != nullptr) {
    closedir(dir);
    return false;
  }
  return !is_config_file(state, element);
}

static int count_inputs(const EngineState* state, char** argv) {
  int count = 0;
  for (int i = 0; argv[i] != nullptr; ++i) {
    // The argument after -c is passed over so that it is not counted as an input; a trailing -c
    // ends the count.
    if (strcmp(argv[i], "-c") == 0) {
      if (argv[i + 1] == nullptr) break;
      ++i;
      continue;
    }
    if (is_input(state, argv[i])) ++count;
  }
  return count;
}

static void process_inputs(EngineState* state, char** argv) {
  for (int i = 1; argv[i] != nullptr; ++i) {
    if (!is_input(state, argv[i])) continue;
    set_input_file(state, argv[i]);
    process_file(state);
  }
}

static int run(EngineState* state, int argc, char** argv) {
  int result = process_command_line(argc, argv, state);
  if (result != kSearchOk) return result;
  if (state->spec_count == 0) set_search_def(state, "all", 0, 0);
  int inputs = count_inputs(state, argv);
  // Two or more inputs switch on multi mode before any input is processed.
  if (inputs >= 2) set_mode(state, kModeMulti, 0);
  if (inputs > 0)
    process_inputs(state, argv);
  else
    process_stdin(state);
  return state->result;
}

int search(int argc, char** argv, sPodDir* parent_dir, ScanFunc scan_func, void* userdata) {
  EngineState* state = static_cast<EngineState*>(calloc(1, sizeof(EngineState)));
  if (state == nullptr) {
    fprintf(stderr, "Ran out of memory in search()\n");
    return kSearchOutOfMemory;
  }
  initialize_state(state, argc, argv);
  // Without a partition the folders still need an owner for the length of the search.
  sPodDir* own_root = parent_dir == nullptr ? NewPodDir(nullptr, "root") : nullptr;
  state->parent_dir = parent_dir != nullptr ? parent_dir : own_root;
  state->scan_func = scan_func;
  state->userdata = userdata;
  // When no root folder could be made, no search runs and kSearchOutOfMemory is returned; the
  // cleanup below still runs.
  int result = state->parent_dir != nullptr ? run(state, argc, argv) : kSearchOutOfMemory;
  free_state(state);
  free(state);
  FreeDeviceList(own_root);
  return result;
}
