/*
 * Declares PrintUsage, which writes the usage text to the given stream.
 */
#ifndef RELUMO_CLI_USAGE_TEXT_H
#define RELUMO_CLI_USAGE_TEXT_H

#include <cstdio>

void PrintUsage(FILE* out);

#endif
