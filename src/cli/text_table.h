#pragma once

#include <string>
#include <vector>

#include "tableio/table_format.h"

namespace quorvane {

// A table of UTF-8 texts under its headers, for the terminal's tables other than the list.
struct TextTable {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;  // each as many cells as headers
};

// The table in `format`, by the list's rules for that format: TSV with its escapes, CSV with a
// byte-order mark, CR LF and a "'" before a would-be formula, JSON as an array of objects keyed
// by the headers.
std::string WriteTextTable(const TextTable& table, TableFormat format);

}  // namespace quorvane
