#pragma once

#include <compare>
#include <string>

namespace quorvane {

// One item as a listing cut it out of the pages: the texts of its row, already cleaned.
struct ListedItem {
  std::string title;
  std::string price;
  std::string link;

  auto operator<=>(const ListedItem&) const = default;
};

}  // namespace quorvane
