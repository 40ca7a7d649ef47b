#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "items/item.h"

namespace quorvane {

// The items as a spreadsheet reads them: CSV after RFC 4180 in UTF-8 with a byte-order mark (so
// that a spreadsheet program takes the Chinese for UTF-8 and not for the locale's code page), a
// header row with the column headers, then one record per row, every record ended by CR LF.
// A cell that a spreadsheet would run as a formula is written after a "'" (GuardedCell).
std::string ItemsCsv(const std::vector<Item>& items);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace quorvane
