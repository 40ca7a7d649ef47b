#pragma once

#include <string_view>

#include "app/session.h"
#include "catalogue/listing.h"
#include "catalogue/listing_progress.h"
#include "outcome/result.h"

namespace quorvane {

// Lists a shop from its public pages at `address` as typed (GBK). All pages are read before the
// items go to the progress. Fails at a page that did not come as asked.
Result<Listing> ListShop(Session& context, std::string_view address, ListingProgress& progress);

}  // namespace quorvane
