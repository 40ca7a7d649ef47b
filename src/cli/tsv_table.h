#pragma once

#include <string>
#include <string_view>

#include "cli/table_format.h"

namespace quorvane {

// Tab-separated lines ended by LF, the header line first. Inside a cell a backslash, a tab, LF
// and CR are written \\, \t, \n and \r, so every row stays one line of five cells.
std::string TsvFromTable(ItemTable& table);
// Lines may end in CR LF; blank lines are passed over; a backslash before any other character
// stands for itself.
TableRead TableFromTsv(std::string_view text);

}  // namespace quorvane
