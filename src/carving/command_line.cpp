/*
 * Parses the search engine's command line into an EngineState and prints its usage text.
 * process_command_line walks argv itself and looks each option letter up in kOptions. It hands the
 * letter and its value to apply_option, which calls the state setters or registers the "-t" types.
 * The first result other than kSearchOk ends the walk and goes back to the caller.
 */
#include "carving/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "carving/search_spec.h"

// A letter followed by ':' takes a value.
static const char kOptions[] = "o:b:c:t:s:i:k:hqmQTadvVw";
static const char kVersion[] = "2.1.15";

void usage(const char* program_name) {
  fprintf(stderr,
          "%s %s [-v|-V|-h|-T|-Q|-q|-a|-w-d] [-t <type>] [-s <blocks>] [-k <size>] \n\t[-b <size>] "
          "[-c <file>] [-o <dir>] [-i <file] %s%s",
          "$", program_name, "\n", "\n");
  fprintf(stderr, "-V  - display copyright information and exit%s", "\n");
  fprintf(stderr, "-t  - specify file type.  (-t jpeg,pdf ...) %s", "\n");
  fprintf(stderr, "-d  - turn on indirect block detection (for UNIX file-systems) %s", "\n");
  fprintf(stderr, "-i  - specify input file (default is stdin) %s", "\n");
  fprintf(stderr, "-a  - Write all headers, perform no error detection (corrupted files) %s", "\n");
  fprintf(stderr, "-w  - Only write the audit file, do not write any detected files to the disk %s",
          "\n");
  fprintf(stderr, "-o  - set output directory (defaults to %s)%s", "output", "\n");
  fprintf(stderr, "-c  - set configuration file to use (defaults to %s)%s", "relumo-search.conf",
          "\n");
  fprintf(stderr, "-q  - enables quick mode. Search are performed on 512 byte boundaries.%s", "\n");
  fprintf(stderr, "-Q  - enables quiet mode. Suppress output messages. %s", "\n");
  fprintf(stderr, "-v  - verbose mode. Logs all messages to screen%s", "\n");
}

// Registers each piece of a "-t" list; an unknown or empty piece stops the list.
static int register_types(EngineState* state, const char* list) {
  // For "jpeg,pdf" the pieces are "jpeg" and then "pdf". substr with npos takes the rest of the
  // string, and a trailing comma yields an empty last piece.
  std::string pieces(list);
  size_t begin = 0;
  for (;;) {
    size_t comma = pieces.find(',', begin);
    std::string piece = pieces.substr(begin, comma == std::string::npos ? comma : comma - begin);
    if (!set_search_def(state, piece.c_str(), 0, 0)) {
      usage(state->program_name);
      return kSearchUnknownType;
    }
    if (comma == std::string::npos) return kSearchOk;
    begin = comma + 1;
  }
}

// Prints the option letter with the complaint and returns kSearchUsageError for the caller to pass
// on.
static int usage_error(const EngineState* state, char option, const char* what) {
  fprintf(stderr, "%s: %s -- %c\n", state->program_name, what, option);
  fprintf(stderr, "Try `%s -h` for more information.%s", state->program_name, "\n");
  return kSearchUsageError;
}

static int apply_option(EngineState* state, char option, const char* value) {
  switch (option) {
    // atoi turns a non-numeric value into 0.
    case 'b': set_block(state, atoi(value)); break;
    case 'c': set_config_file(state, value); break;
    case 't': return register_types(state, value);
    case 's': set_skip(state, atoi(value)); break;
    case 'i': set_input_file(state, value); break;
    case 'k': set_chunk(state, atoi(value)); break;
    // "-h" and "-V" print their text and return kSearchExit, so no scan follows.
    case 'h': usage(state->program_name); return kSearchExit;
    case 'q': set_mode(state, kModeQuick, 0); break;
    case 'm': set_mode(state, kModeMulti, 0); break;
    case 'Q': set_mode(state, kModeQuiet, 0); break;
    case 'a': set_mode(state, kModeWriteAll, 0); break;
    case 'd': set_mode(state, kModeIndirect, 0); break;
    case 'v': set_mode(state, kModeVerbose, 0); break;
    case 'w': set_mode(state, kModeWriteAudit, 0); break;
    case 'V':
      printf("Relumo search engine %s\n", kVersion);
      printf("Finds files on raw media by their signatures.\n");
      return kSearchExit;
    default: break;
  }
  return kSearchOk;
}

// Options come first, as with a POSIX option scanner: the first element that is
// not an option (or "--") ends them. No process-wide scanner state is used.
int process_command_line(int argc, char** argv, EngineState* state) {
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const char* arg = argv[i];
    // A plain word or a lone "-" ends the options, and the remaining elements are not read.
    if (arg[0] != '-' || arg[1] == '\0') return kSearchOk;
    if (strcmp(arg, "--") == 0) return kSearchOk;
    // Letters may be grouped, as in "-qv".
    for (const char* c = arg + 1; *c != '\0'; ++c) {
      const char* spec = strchr(kOptions, *c);
      // The ':' check is needed because strchr would otherwise find the separators inside
      // kOptions.
      if (*c == ':' || spec == nullptr) return usage_error(state, *c, "illegal option");
      const char* value = nullptr;
      if (spec[1] == ':') {
        // The value is the rest of the element ("-b512") or the next element ("-b 512"), which is
        // then consumed.
        if (c[1] != '\0') {
          value = c + 1;
        } else if (i + 1 < argc && argv[i + 1] != nullptr) {
          value = argv[++i];
        } else {
          return usage_error(state, *c, "option requires an argument");
        }
      }
      int result = apply_option(state, *c, value);
      if (result != kSearchOk) return result;
      // After a value, the rest of the element belonged to it: "-qb512" applies q, then b with
      // "512".
      if (value != nullptr) break;
    }
  }
  return kSearchOk;
}
