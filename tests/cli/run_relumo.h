#ifndef RELUMO_TESTS_CLI_RUN_RELUMO_H
#define RELUMO_TESTS_CLI_RUN_RELUMO_H

#include <string>
#include <vector>

struct RunResult {
  int status;  // exit status, or -1 when the program did not end normally
  std::string out;
  std::string err;
};

// Runs the built relumo program with these arguments, standard input closed.
RunResult RunRelumo(const std::vector<std::string>& args);

#endif
