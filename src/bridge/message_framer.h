#ifndef RELUMO_BRIDGE_MESSAGE_FRAMER_H
#define RELUMO_BRIDGE_MESSAGE_FRAMER_H

#include <cstddef>
#include <string>
#include <vector>

// Cuts the received byte stream into "COMMAND:" units. A unit ends where the next
// one begins; before that, a unit whose payload is JSON ends once its braces balance
// outside JSON strings, and a brace-wrapped text ends when a read ends with "}".
struct MessageFramer {
  std::vector<std::string> json_prefixes;  // "COMMAND:" name ":" of JSON payloads
  std::string pending;
  bool in_unit;
  int mode;
  size_t next_search;
  size_t scan_pos;
  bool started;
  long depth;
  bool in_string;
  bool escaped;
};

void InitMessageFramer(MessageFramer* framer, const std::vector<std::string>& json_names);
// Appends one read's bytes up to the first NUL; complete units are appended to `units`.
void FramerAppend(MessageFramer* framer, const char* bytes, size_t count,
                  std::vector<std::string>* units);
// The stream ended: drops what is pending; returns the size of an unfinished unit, or 0.
size_t FramerDropPending(MessageFramer* framer);

#endif
