#ifndef RELUMO_CLI_MAKE_DIRECTORIES_H
#define RELUMO_CLI_MAKE_DIRECTORIES_H

#include <string>

// Creates a folder and the folders above it that are missing (mode 0777 less the
// umask). False, with errno set, when it is not a folder afterwards.
bool MakeDirectories(const std::string& path);

#endif
