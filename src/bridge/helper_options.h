#ifndef RELUMO_BRIDGE_HELPER_OPTIONS_H
#define RELUMO_BRIDGE_HELPER_OPTIONS_H

// RelumoHelper [--socket PATH] [--token-fd N] [--group NAME] | --install
struct HelperOptions {
  const char* socket_path;  // null: the service manager's socket
  int token_fd;             // -1: no token
  const char* group;
  int install;
};

// False, after a usage line, on an unknown or incomplete option.
bool ParseHelperOptions(int argc, char** argv, HelperOptions* options);

#endif
