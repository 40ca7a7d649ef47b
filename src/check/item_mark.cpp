#include "check/item_mark.h"

#include "net/item_number.h"
#include "text/marker_search.h"

namespace quorvane {

std::string ItemMark(std::string_view link) {
  const std::string_view number = ItemNumber(link);
  return number.empty() ? std::string() : "id=" + std::string(number);
}

bool PageHoldsMark(std::string_view page, std::string_view mark) {
  for (std::size_t at = FindMarker(page, mark); at != std::string_view::npos;
       at = FindMarker(page, mark, at + mark.size())) {
    const std::size_t after = at + mark.size();
    if (after == page.size() || page[after] < '0' || page[after] > '9') {
      return true;
    }
  }
  return false;
}

}  // namespace quorvane
