#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/item_table.h"

namespace quorvane {

// A row as read: the five cells, in GBK like the list's.
using TableRow = std::array<std::string, kItemColumnCount>;

struct TableRead {
  std::vector<TableRow> rows;
  std::string error;  // what is wrong with the text, in UTF-8; empty when it read
};

}  // namespace quorvane
