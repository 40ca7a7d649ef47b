#pragma once

#include <optional>
#include <string>
#include <vector>

#include "items/item.h"
#include "items/listing_outcome.h"
#include "outcome/failure.h"

namespace quorvane {

// What a listing read and how it ended: its items, numbered from 1; whose items they are; and
// whether it is whole. A page that failed ends the listing with the items of the pages before it.
struct Listing {
  std::vector<Item> items;
  // Whose items they are (GBK), what a run's verdicts are recorded under: the shop's address as
  // typed, or the seller account; empty when the seller centre's pages named none and none was
  // known before.
  std::string source;
  // The seller account the seller centre's pages say is logged in (GBK); empty where none did.
  std::string account;
  bool shop_pages = true;
  // The items of which a title, price or link could not be read; listed all the same.
  int incomplete = 0;
  int failed_page = 0;             // 0: every page was read
  std::optional<Failure> failure;  // why failed_page did not come as asked
  int page_bound = 0;              // the pages read when another was announced; 0: no such bound
  int item_bound = 0;              // the items listed when more were shown; 0: no such bound

  // How it ended, once its items made `rows` rows of the list.
  ListingOutcome Outcome(int rows) const {
    return {rows, incomplete, failed_page, failure, shop_pages, page_bound, item_bound};
  }
};

}  // namespace quorvane
