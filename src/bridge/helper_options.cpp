/*
 * Parses the helper's command line into HelperOptions, setting defaults first: no socket path,
 * token fd -1, group "disk" and no install.
 */
#include "bridge/helper_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool parse_fd(const char* text, int* fd) {
  char* end = nullptr;
  long value = strtol(text, &end, 10);
  // Rejects empty text, trailing characters, negative numbers and values above 65535; "12x" fails
  // at the 'x'.
  if (end == text || *end != '\0' || value < 0 || value > 65535) return false;
  *fd = static_cast<int>(value);
  return true;
}

static bool usage() {
  fprintf(stderr, "usage: RelumoHelper [--socket PATH] [--token-fd N] [--group NAME] | --install\n");
  return false;
}

bool ParseHelperOptions(int argc, char** argv, HelperOptions* options) {
  options->socket_path = nullptr;
  options->token_fd = -1;
  options->group = "disk";
  options->install = 0;
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (strcmp(option, "--install") == 0) {
      options->install = 1;
      continue;
    }
    // Every option except --install takes a value, so a last option with no value after it is a
    // usage error.
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    if (strcmp(option, "--socket") == 0)
      options->socket_path = value;
    else if (strcmp(option, "--group") == 0)
      options->group = value;
    else if (strcmp(option, "--token-fd") != 0 || !parse_fd(value, &options->token_fd))
      return usage();
  }
  return true;
}
