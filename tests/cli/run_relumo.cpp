/*
 * Starts the built program with posix_spawn, with standard input from /dev/null and standard
 * output and error sent to numbered files under TempPath. It waits for the child to end, then
 * reads both files back into a RunResult.
 */
#include "run_relumo.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/image_builder.h"

extern char** environ;

static std::string slurp(const std::string& path) {
  std::vector<unsigned char> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

RunResult RunRelumo(const std::vector<std::string>& args) {
  // The counter gives each run in this process its own output files, so earlier results are kept.
  static int runs = 0;
  std::string out_path = TempPath("run" + std::to_string(++runs) + ".out");
  std::string err_path = TempPath("run" + std::to_string(runs) + ".err");
  std::vector<std::string> all = {std::string(RELUMO_BUILD_DIR) + "/relumo"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, so all must stay unchanged until the spawn has happened.
  for (std::string& a : all) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Status stays -1 when the spawn fails or when the child does not exit normally, for example
  // when it is killed by a signal.
  RunResult r = {-1, "", ""};
  if (spawned != 0) return r;
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.out = slurp(out_path);
  r.err = slurp(err_path);
  return r;
}
