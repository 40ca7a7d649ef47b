#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "items/item.h"
#include "outcome/result.h"
#include "tableio/table_read.h"

namespace quorvane {

// A sheet holds 1,048,576 rows, the first of them the header.
inline constexpr std::size_t kMaxXlsxItems = 1'048'575;

// The list as an Excel workbook (.xlsx): one sheet "宝贝列表", the header row bold and frozen,
// columns wide enough for their texts, the link a hyperlink showing the link itself, the price a
// number shown as written ("12.50") when it is a plain decimal, every other cell a string, which
// a spreadsheet never runs as a formula. As in TSV, a cell that begins with "'" before a
// would-be formula gets one "'" more, so that reading takes the guard off spreadsheets' cells
// and ours alike. The workbook's bytes, or why it could not be made (kWriteFailed, its detail in
// UTF-8), as for a list longer than a sheet holds (kMaxXlsxItems).
Result<std::string> XlsxFromItems(const std::vector<Item>& items);

// The first sheet of a workbook's bytes, read as a list file (by its headers, TableRows): shared
// and inline strings, and numbers as the cell shows them by its number format ("12.50" for 12.5
// under "0.00"). A cell holding an error ("#VALUE!") is refused.
TableRead TableFromXlsx(std::string_view bytes);

// Whether the bytes begin like a workbook of the old binary format (.xls) or an encrypted one,
// which are both OLE compound files.
bool IsCompoundFile(std::string_view bytes);
// Whether the bytes begin like a zip archive, as every .xlsx is.
bool IsZipArchive(std::string_view bytes);

}  // namespace quorvane
