#ifndef RELUMO_CLI_OUTPUT_ON_MEDIUM_H
#define RELUMO_CLI_OUTPUT_ON_MEDIUM_H

#include <string>

// Why writing into out_dir would overwrite the medium being scanned from source:
// out_dir is on the source device (or on a device stacked on it), or, for an image
// file, inside that image's own file system through a loop device. Empty when it
// would not. out_dir need not exist yet.
std::string OutputOnMediumReason(const std::string& source, const std::string& out_dir);

#endif
