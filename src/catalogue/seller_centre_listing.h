#pragma once

#include "app/session.h"
#include "catalogue/listing.h"
#include "catalogue/listing_progress.h"
#include "outcome/result.h"

namespace quorvane {

// Lists the seller's items on sale from the seller centre. It relies on the login's cookies
// alone: without them there is no on-sale page, and the listing fails at its first page. A web
// session the marketplace no longer takes fails it as logged out (ReportRefusedSession).
Result<Listing> ListSellerCentre(Session& context, ListingProgress& progress);

}  // namespace quorvane
