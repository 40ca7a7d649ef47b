#pragma once

#include <chrono>
#include <string>

#include "items/verdict.h"

namespace quorvane {

// What the seller centre has done with the item at the seller's word: nothing yet, taken off the
// shelf or deleted, and when it said so.
struct ItemDone {
  enum class Kind { kNothing, kDelisted, kDeleted };
  Kind kind = Kind::kNothing;
  std::chrono::system_clock::time_point at{};

  bool operator==(const ItemDone&) const = default;
};

// One row of the list as data. Texts are GBK, as the marketplace's pages give them: `ordinal` is
// the running number the listing gave the row ("序号"), `title`, `price` and `link` are cut
// out of the pages and cleaned, and `market_number` is the marketplace's number of the item,
// ItemNumber of the link (empty when the link names none), read once when the item is made.
struct Item {
  std::string ordinal;
  std::string title;
  std::string price;
  std::string link;
  std::string market_number;
  bool ticked = false;
  Verdict verdict;
  ItemDone done{};
};

// A row as a listing or a list file gives it: no tick, no verdict yet, and its marketplace
// number read from its link.
Item MakeItem(std::string ordinal, std::string title, std::string price, std::string link);

}  // namespace quorvane
