#pragma once

#include <vector>

#include "app/session.h"
#include "catalogue/collected_pages.h"
#include "catalogue/listed_item.h"
#include "catalogue/listing.h"
#include "catalogue/listing_progress.h"
#include "outcome/result.h"

namespace quorvane {

// How both listings end: the items to the progress, numbered from 1, and the count of the list's
// rows in the status line, with the page that failed if one did (which the context keeps too).
// A failed page fails the listing, though the items of the pages before it are listed.
Result<Listing> EndListing(Session& context, ListingProgress& progress,
                           const std::vector<ListedItem>& items, const CollectedPages& pages);

}  // namespace quorvane
