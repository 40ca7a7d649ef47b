#pragma once

#include <array>
#include <string>

#include "items/item.h"
#include "outcome/result.h"
#include "tableio/item_columns.h"

namespace quorvane {

// The cells of a row read from a file that make its item, in UTF-8: the rank and the check
// before are the history's to say, and are not read back.
using ItemCells = std::array<std::string, kItemColumnCount>;

// The item's text in `column` (ItemColumn), UTF-8; the status, the rank and the check before
// are made from the verdict.
std::string CellText(const Item& item, int column);
// The item that cells read from a file stand for; the reason, in UTF-8, when the status cell
// holds a text the column never shows.
Result<Item, std::string> ItemOfCells(const ItemCells& cells);

}  // namespace quorvane
