#pragma once

#include <array>
#include <string>

#include "items/item.h"
#include "outcome/result.h"
#include "tableio/item_columns.h"

namespace quorvane {

// A row's cells as the table files and the window show them, in UTF-8.
using ItemCells = std::array<std::string, kItemColumnCount>;

// The item's text in `column` (ItemColumn), UTF-8; the status is made from the verdict.
std::string CellText(const Item& item, int column);
// The item that cells read from a file stand for; the reason, in UTF-8, when the status cell
// holds a text the column never shows.
Result<Item, std::string> ItemOfCells(const ItemCells& cells);

}  // namespace quorvane
