#ifndef RELUMO_CDR_OPEN_MEDIUM_H
#define RELUMO_CDR_OPEN_MEDIUM_H

#include <cstdio>

// Opens an image file or a block device for binary reading; anything else (a
// folder, a pipe that would block, a socket) gives null with errno set.
FILE* OpenMediumForReading(const char* path);

#endif
