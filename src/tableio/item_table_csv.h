#pragma once

#include <string>
#include <string_view>

#include "app/item_table.h"

namespace quorvane {

// The list as a spreadsheet reads it: CSV after RFC 4180 in UTF-8 with a byte-order mark (so
// that a spreadsheet program takes the Chinese for UTF-8 and not for the locale's code page), a
// header row with the column headers, then one record per row, every record ended by CR LF.
// A cell that a spreadsheet would run as a formula is written after a "'" (GuardedCell).
std::string ItemTableCsv(ItemTable& table);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace quorvane
