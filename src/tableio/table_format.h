#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/item.h"
#include "tableio/item_columns.h"
#include "tableio/table_read.h"

namespace quorvane {

// The forms in which the terminal writes the list and reads it back. Every one carries the five
// columns under their headers, in UTF-8.
enum class TableFormat {
  kTsv,   // tab-separated; a tab, line break or backslash in a cell is escaped (\t \n \r \\)
  kCsv,   // RFC 4180, with a byte-order mark: the window's export
  kJson,  // an array of objects keyed by the headers
};

// "tsv", "csv" or "json".
std::optional<TableFormat> TableFormatNamed(std::string_view name);
// By the name's extension, in any case: .tsv, .tab and .txt (what spreadsheets call tab-separated
// text), .csv, .json.
std::optional<TableFormat> TableFormatOfExtension(const std::filesystem::path& path);
// A list read back: by what the text is (spreadsheets write tab-separated text into a .csv and
// comma-separated into a .txt), by the extension when the text tells nothing, else CSV.
TableFormat TableFormatOf(const std::filesystem::path& path, std::string_view text);

std::string WriteTable(const std::vector<Item>& items, TableFormat format);
TableRead ReadTable(std::string_view text, TableFormat format);

}  // namespace quorvane
