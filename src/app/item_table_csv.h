#pragma once

#include <string>
#include <string_view>

#include "app/item_table.h"

namespace quorvane {

// The whole list as a spreadsheet program reads it: RFC 4180 CSV in UTF-8 behind a byte-order
// mark (without it such programs take the bytes for the locale's code page and garble the
// Chinese), a header record of the five column headers, then one record per row in row order,
// each record ended by CR LF. A field is quoted, its quotes doubled, when it holds a quote, a
// comma, a CR or an LF. Reads every cell through `table`, so any thread may call it.
std::string ItemTableCsv(ItemTable& table);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace quorvane
