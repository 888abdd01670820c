/*
 * Reassembles "COMMAND:" units from reads that may split or merge them. FramerAppend adds bytes to
 * pending and calls extract repeatedly; extract finds a unit's start, decides whether its command
 * carries a JSON payload, and cuts the unit at balanced braces, at the next prefix, or, for text,
 * at a read that ends in "}". The scan state in MessageFramer persists between reads, so each byte
 * is scanned for braces only once. InitMessageFramer must run before the first append.
 */
#include "bridge/message_framer.h"

#include <cstring>

#include "bridge/command_names.h"

namespace {

// The length of the kCommandPrefix array without its terminating NUL.
const size_t kPrefixLength = sizeof(kCommandPrefix) - 1;
enum { kUndecided, kJsonPayload, kTextPayload };

void start_unit(MessageFramer* f) {
  f->in_unit = true;
  f->mode = kUndecided;
  // The search for the next unit starts after this unit's own prefix, so it does not find itself.
  f->next_search = kPrefixLength;
  f->scan_pos = 0;
  f->started = false;
  f->depth = 0;
  f->in_string = false;
  f->escaped = false;
}

// Finds the next unit's start, dropping text before it; false when there is none yet.
bool find_unit(MessageFramer* f) {
  size_t at = f->pending.find(kCommandPrefix);
  if (at == std::string::npos) {
    // Keep a tail that may be the start of a prefix cut by the transport.
    if (f->pending.size() > kPrefixLength - 1)
      f->pending.erase(0, f->pending.size() - (kPrefixLength - 1));
    return false;
  }
  f->pending.erase(0, at);
  start_unit(f);
  return true;
}

// Chooses JSON mode when pending starts with a JSON command prefix and text mode when no such
// prefix can still match. It stays undecided while pending is a strict beginning of some JSON
// prefix, such as "COMMAND:Prev" before the rest arrives.
void decide_mode(MessageFramer* f) {
  bool may_match = false;
  for (const std::string& prefix : f->json_prefixes) {
    if (f->pending.size() >= prefix.size()) {
      if (f->pending.compare(0, prefix.size(), prefix) == 0) {
        f->mode = kJsonPayload;
        // Brace scanning begins after "COMMAND:name:", so the command text itself is never
        // counted.
        f->scan_pos = prefix.size();
        return;
      }
    } else if (prefix.compare(0, f->pending.size(), f->pending) == 0) {
      may_match = true;
    }
  }
  if (!may_match) f->mode = kTextPayload;
}

// Advances the brace count up to `limit`; returns the end of the payload, or 0.
size_t balance_end(MessageFramer* f, size_t limit) {
  for (; f->scan_pos < limit; ++f->scan_pos) {
    char c = f->pending[f->scan_pos];
    // Characters before the first '{' are skipped; the payload starts at that brace with depth 1.
    if (!f->started) {
      f->started = c == '{';
      f->depth = f->started ? 1 : 0;
      continue;
    }
    if (f->in_string) {
      // Inside a string, a backslash escapes the next character, so an escaped quote does not end
      // the string, and braces inside strings are ignored.
      if (f->escaped)
        f->escaped = false;
      else if (c == '\\')
        f->escaped = true;
      else if (c == '"')
        f->in_string = false;
      continue;
    }
    if (c == '"') f->in_string = true;
    if (c == '{') ++f->depth;
    // Returns the index one past the brace that brings depth back to 0; for "{x{}}", depth goes 1,
    // 2, 1, 0, and the end is the last brace's index plus one.
    if (c == '}' && --f->depth == 0) return ++f->scan_pos;
  }
  return 0;
}

void emit(MessageFramer* f, size_t end, std::vector<std::string>* units) {
  units->push_back(f->pending.substr(0, end));
  f->pending.erase(0, end);
  f->in_unit = false;
}

// One step: true when a unit was emitted and more may follow.
bool extract(MessageFramer* f, std::vector<std::string>* units) {
  if (!f->in_unit && !find_unit(f)) return false;
  if (f->mode == kUndecided) decide_mode(f);
  if (f->mode == kUndecided) return false;
  size_t next = f->pending.find(kCommandPrefix, f->next_search);
  // When there is no next prefix yet, the next search resumes P-1 bytes before the end, so a
  // prefix split across reads is still found.
  if (next == std::string::npos && f->pending.size() > kPrefixLength)
    f->next_search = f->pending.size() - (kPrefixLength - 1);
  size_t limit = next == std::string::npos ? f->pending.size() : next;
  if (f->mode == kJsonPayload) {
    size_t end = balance_end(f, limit);
    if (end != 0) {
      emit(f, end, units);
      return true;
    }
  }
  // A following prefix ends the unit even when its JSON braces are unbalanced, so a broken payload
  // cannot swallow the units after it.
  if (next != std::string::npos) {
    emit(f, next, units);
    return true;
  }
  // A text payload has no length of its own; a read that ends in '}' is taken as the end of a
  // brace-wrapped text.
  if (f->mode == kTextPayload && !f->pending.empty() && f->pending.back() == '}') {
    emit(f, f->pending.size(), units);
    return true;
  }
  return false;
}

}  // namespace

void InitMessageFramer(MessageFramer* framer, const std::vector<std::string>& json_names) {
  framer->json_prefixes.clear();
  for (const std::string& name : json_names)
    framer->json_prefixes.push_back(kCommandPrefix + name + ":");
  framer->pending.clear();
  framer->in_unit = false;
  // start_unit sets in_unit, so the flag is cleared again after the scan fields are reset.
  start_unit(framer);
  framer->in_unit = false;
}

void FramerAppend(MessageFramer* framer, const char* bytes, size_t count,
                  std::vector<std::string>* units) {
  const void* nul = memchr(bytes, '\0', count);
  // Bytes from the first NUL onward are discarded.
  if (nul != nullptr) count = static_cast<size_t>(static_cast<const char*>(nul) - bytes);
  framer->pending.append(bytes, count);
  while (extract(framer, units)) {
  }
}

size_t FramerDropPending(MessageFramer* framer) {
  // Only the bytes of a started unit are counted; leftover text before any prefix is not reported.
  size_t dropped = framer->in_unit ? framer->pending.size() : 0;
  framer->pending.clear();
  framer->in_unit = false;
  return dropped;
}
