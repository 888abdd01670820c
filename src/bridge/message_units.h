#ifndef RELUMO_BRIDGE_MESSAGE_UNITS_H
#define RELUMO_BRIDGE_MESSAGE_UNITS_H

#include <string_view>
#include <vector>

// The "COMMAND:" units of a received text in order; text before the first is ignored.
std::vector<std::string_view> SplitUnits(std::string_view text);

#endif
