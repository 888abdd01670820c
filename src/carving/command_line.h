#ifndef RELUMO_CARVING_COMMAND_LINE_H
#define RELUMO_CARVING_COMMAND_LINE_H

#include "carving/engine_state.h"

// Returns kSearchOk, or the SearchResult that ends the search before scanning.
int process_command_line(int argc, char** argv, EngineState* state);
void usage(const char* program_name);

#endif
