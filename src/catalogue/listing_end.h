#pragma once

#include <string>

#include "catalogue/collected_pages.h"
#include "catalogue/listing.h"

namespace quorvane {

// How both listings end: the items of `pages`, numbered from 1 (no more than kMaxListingItems),
// with how many were not read whole, the page that failed if one did, and the bound it stopped at.
Listing EndListing(const CollectedPages& pages, bool shop_pages, std::string source);

}  // namespace quorvane
