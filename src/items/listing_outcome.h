#pragma once

#include <optional>

#include "outcome/failure.h"

namespace quorvane {

// How a listing ended, as data, for the front ends to say: the rows of the list once its items
// were added, how many of them it could not read whole (a title, price or link missing), the
// page that failed, if one did, with why, and the bound it stopped at while the marketplace had
// more to show, if it did.
struct ListingOutcome {
  int rows = 0;
  int incomplete = 0;
  int failed_page = 0;  // 0: every page was read
  std::optional<Failure> failure{};
  bool shop_pages = true;  // the shop's public pages; else the seller centre's on-sale pages
  int page_bound = 0;      // the pages read when another was announced; 0: no such bound
  int item_bound = 0;      // the items listed when more were shown; 0: no such bound

  // Every page and every item was read whole, and the listing ended where the marketplace's did.
  bool Whole() const {
    return failed_page == 0 && incomplete == 0 && page_bound == 0 && item_bound == 0;
  }
};

}  // namespace quorvane
