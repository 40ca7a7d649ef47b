#pragma once

#include <string>
#include <string_view>

#include "app/item_table.h"

namespace quorvane {

// The list as a spreadsheet reads it: CSV after RFC 4180 in UTF-8 with a byte-order mark (so
// that a spreadsheet program takes the Chinese for UTF-8 and not for the locale's code page), a
// header row with the column headers, then one record per row, every record ended by CR LF.
// Titles come from any shop: a cell that begins with "=", "+", "-", "@", a tab or CR is written
// after a "'", so that a spreadsheet shows it as text and never runs it as a formula.
std::string ItemTableCsv(ItemTable& table);

// A cell of such a CSV as it was before: the "'" put before a would-be formula taken off.
std::string UnguardedCsvCell(std::string cell);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace quorvane
