#include "cli/human_size.h"

#include <cstdio>

// Formats a byte count with binary units. Below 1024 it prints whole bytes; otherwise it divides
// by 1024 until the value is under 1024 or the unit is EiB, e.g. 1536 gives "1.5 KiB".
std::string HumanSize(uint64_t bytes) {
  static const char* const kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  char text[32];
  if (bytes < 1024) {
    snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(bytes));
    return text;
  }
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1024 && unit < 6) {
    value /= 1024;
    ++unit;
  }
  snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}
