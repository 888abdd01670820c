/*
 * Splits a text into views of its "COMMAND:" units, each ending where the next prefix starts and
 * the last running to the end; the views point into text, so text must outlive them.
 */
#include "bridge/message_units.h"

#include "bridge/command_names.h"

std::vector<std::string_view> SplitUnits(std::string_view text) {
  static const size_t prefix = sizeof(kCommandPrefix) - 1;
  std::vector<std::string_view> units;
  size_t start = text.find(kCommandPrefix);
  while (start != std::string_view::npos) {
    // Searching from after the current prefix avoids matching that prefix again.
    size_t next = text.find(kCommandPrefix, start + prefix);
    units.push_back(text.substr(start, next == std::string_view::npos ? next : next - start));
    start = next;
  }
  return units;
}
