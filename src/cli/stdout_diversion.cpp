/*
 * Points descriptor 1 at standard error for the object's lifetime, keeping a close-on-exec copy
 * numbered 3 or higher so it can be restored afterwards.
 */
#include "cli/stdout_diversion.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

StdoutDiversion::StdoutDiversion() : saved_(-1) {
  // Flushing first sends output that is already buffered to the real standard output.
  fflush(stdout);
  saved_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  // If the copy fails, nothing is diverted and the destructor does nothing.
  if (saved_ >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
}

StdoutDiversion::~StdoutDiversion() {
  if (saved_ < 0) return;
  fflush(stdout);
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
}
