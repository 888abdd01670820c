/*
 * Parses the arguments of the scan command into ScanOptions. parse_one takes one argument at a
 * time: first --json, then --type and --out in both "--name value" and "--name=value" forms, and
 * otherwise the single SOURCE. The --type words are checked as they arrive and joined, then turned
 * into type bits once after the loop.
 */
#include "cli/scan_options.h"

#include <cstring>
#include <sstream>

#include "cdr/recovery_type.h"

static bool word_type(const std::string& word, int* bits, bool* all) {
  if (word == "all") {
    *all = true;
    return true;
  }
  if (word == "photo") *bits |= kRecoveryPhoto;
  else if (word == "media") *bits |= kRecoveryMedia;
  else if (word == "document") *bits |= kRecoveryDocument;
  else return false;
  return true;
}

bool ParseRecoveryTypeWords(const std::string& words, int* type) {
  // A trailing comma is rejected here because getline would not yield an empty last word;
  // "photo,,media" fails later because the empty middle word is unknown.
  if (words.empty() || words.back() == ',') return false;
  int bits = 0;
  bool all = false;
  std::istringstream in(words);
  std::string word;
  while (std::getline(in, word, ',')) {
    if (!word_type(word, &bits, &all)) return false;
  }
  *type = all ? kRecoveryAll : bits;
  return true;
}

// "--name value" or "--name=value"; advances *i past what it used.
static bool option_value(int argc, char** argv, int* i, const char* name, std::string* value,
                         bool* matched) {
  size_t length = strlen(name);
  const char* arg = argv[*i];
  *matched = false;
  // A different option is not an error: matched stays false so the caller tries the next name.
  // "--typex" shares the prefix but is refused by the check on the following character.
  if (strncmp(arg, name, length) != 0) return true;
  if (arg[length] == '=') {
    *matched = true;
    *value = arg + length + 1;
    return true;
  }
  if (arg[length] != '\0') return true;
  *matched = true;
  // A name given last with no value after it fails.
  if (*i + 1 >= argc) return false;
  *value = argv[++*i];
  return true;
}

static bool parse_one(int argc, char** argv, int* i, ScanOptions* options,
                      std::string* type_words, std::string* error) {
  const char* arg = argv[*i];
  if (strcmp(arg, "--json") == 0) {
    options->json = true;
    return true;
  }
  std::string value;
  bool matched = false;
  if (!option_value(argc, argv, i, "--type", &value, &matched)) {
    *error = "--type needs a value";
    return false;
  }
  if (matched) {
    int type = 0;
    if (!ParseRecoveryTypeWords(value, &type)) {
      *error = "unknown --type \"" + value + "\" (use all, photo, media, document)";
      return false;
    }
    // Repeated --type options add up.
    *type_words += type_words->empty() ? value : "," + value;
    return true;
  }
  // "--out=" with an empty value is refused in the same way as a missing one.
  if (!option_value(argc, argv, i, "--out", &value, &matched) || (matched && value.empty())) {
    *error = "--out needs a folder";
    return false;
  }
  if (matched) {
    options->out_dir = value;
    return true;
  }
  // A lone "-" is not an option and is taken as the source name.
  if (arg[0] == '-' && arg[1] != '\0') {
    *error = std::string("unknown option ") + arg;
    return false;
  }
  if (!options->source.empty()) {
    *error = "only one SOURCE can be scanned at a time";
    return false;
  }
  options->source = arg;
  return true;
}

bool ParseScanArguments(int argc, char** argv, ScanOptions* options, std::string* error) {
  std::string type_words;
  for (int i = 0; i < argc; ++i) {
    if (!parse_one(argc, argv, &i, options, &type_words, error)) return false;
  }
  // Every part was already validated, so the return value cannot be false here.
  if (!type_words.empty()) ParseRecoveryTypeWords(type_words, &options->type);
  if (options->source.empty()) {
    *error = "scan needs a SOURCE: an image file or a device";
    return false;
  }
  return true;
}
