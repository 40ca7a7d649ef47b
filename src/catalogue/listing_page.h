#pragma once

#include <string>

namespace quorvane {

// What one fetched page gives a listing: its item block, to be joined to those of the pages
// before, and whether the listing goes on to the next page.
struct ListingPage {
  std::string block;
  bool next = false;
};

}  // namespace quorvane
