#pragma once

#include <string_view>

namespace quorvane {

enum class SearchVerdict {
  kFound,
  kNotFound,
  kUnreadable,  // not found, and a request broke off in transport: nothing is known
};

// Reads the search result pages for one item, one request a page, at most seven pages, going on
// while the page just read offers a next page; then looks for the item's mark in all of them.
// A mark found on any page is kFound whatever failed after it.
SearchVerdict SearchForItem(std::string_view title, std::string_view price, std::string_view link);

}  // namespace quorvane
