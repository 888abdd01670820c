#ifndef RELUMO_CLI_HUMAN_SIZE_H
#define RELUMO_CLI_HUMAN_SIZE_H

#include <cstdint>
#include <string>

// "512 B", "1.5 KiB", "251.0 GiB".
std::string HumanSize(uint64_t bytes);

#endif
