/*
 * Creates a path and each missing parent, starting after a leading slash. Parent mkdir results are
 * ignored; only the final mkdir decides, and an existing directory also counts as success.
 */
#include "cli/make_directories.h"

#include <cerrno>

#include <sys/stat.h>

static bool is_directory(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) return true;
  errno = ENOTDIR;
  return false;
}

bool MakeDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0777);
  }
  if (mkdir(path.c_str(), 0777) == 0) return true;
  return errno == EEXIST ? is_directory(path) : false;
}
