/*
 * Builds an engine state by calling initialize_state with a one-word command line, attaches a
 * fresh partition as the parent folder, and registers each comma-separated type with
 * set_search_def, splitting max_length into its low and high 32-bit halves. The destructor frees
 * the state's contents, then the state block, then the partition tree.
 */
#include "support/engine_harness.h"

#include <cstdlib>
#include <cstring>

#include "carving/search_spec.h"
#include "cdr/relumo_service.h"

EngineHarness::EngineHarness(const std::string& types, u64 max_length)
    : state_(static_cast<EngineState*>(calloc(1, sizeof(EngineState)))),
      partition_(NewPodDir(nullptr, "partition")) {
  // The state keeps pointing at the program name.
  static char program[] = "search";
  char* argv[] = {program, nullptr};
  initialize_state(state_, 1, argv);
  state_->parent_dir = partition_;
  // from moves past each comma, so "jpg,gif" registers "jpg" then "gif".
  for (size_t from = 0; from < types.size();) {
    size_t comma = types.find(',', from);
    if (comma == std::string::npos) comma = types.size();
    set_search_def(state_, types.substr(from, comma - from).c_str(),
                   static_cast<unsigned>(max_length), static_cast<unsigned>(max_length >> 32));
    from = comma + 1;
  }
}

EngineHarness::~EngineHarness() {
  free_state(state_);
  free(state_);
  FreeDeviceList(partition_);
}

SearchSpec* EngineHarness::Spec(const char* folder) const {
  for (int i = 0; i < state_->spec_count; ++i)
    if (strcmp(state_->search_spec[i].type_folder->name, folder) == 0) return spec(i);
  return nullptr;
}

std::vector<std::string> EngineHarness::Folders() const {
  std::vector<std::string> names;
  for (sPodDir* d = partition_->first_child; d; d = d->next) names.push_back(d->name);
  return names;
}
