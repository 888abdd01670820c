#ifndef RELUMO_CLI_PROGRESS_METER_H
#define RELUMO_CLI_PROGRESS_METER_H

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

// Percentage, speed and files found, as one redrawn bar on a terminal or as plain
// lines in a log.
class ProgressMeter {
 public:
  ProgressMeter(const char* label, FILE* out, bool terminal);
  void Update(uint64_t done, uint64_t total, uint64_t files);
  // The closing report; done is taken as the final amount.
  void Finish(uint64_t done, uint64_t total, uint64_t files);
  double Seconds() const;

 private:
  std::string Line(uint64_t done, uint64_t total, uint64_t files) const;

  std::string label_;
  FILE* out_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_draw_;
  int last_percent_ = -1;
};

// Whole percent of done in total, 0..100; 0 when the total is unknown.
int WholePercent(uint64_t done, uint64_t total);

#endif
