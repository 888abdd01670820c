#ifndef RELUMO_TESTS_SUPPORT_ENGINE_HARNESS_H
#define RELUMO_TESTS_SUPPORT_ENGINE_HARNESS_H

#include <string>
#include <vector>

#include "carving/engine_state.h"
#include "support/image_builder.h"

// A search state over a partition of its own, with the comma-separated types
// registered as a search registers them, for calling engine steps directly.
class EngineHarness {
 public:
  explicit EngineHarness(const std::string& types = "", u64 max_length = 0);
  ~EngineHarness();
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  EngineState* state() const { return state_; }
  sPodDir* partition() const { return partition_; }
  SearchSpec* spec(int index) const { return &state_->search_spec[index]; }
  // The first entry whose type folder has this name; null when none has.
  SearchSpec* Spec(const char* folder) const;
  std::vector<std::string> Folders() const;
  std::vector<Found> found() const { return CollectFound(partition_); }

 private:
  EngineState* state_;
  sPodDir* partition_;
};

#endif
