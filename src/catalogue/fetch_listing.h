#pragma once

#include "catalogue/listing.h"
#include "catalogue/listing_progress.h"
#include "catalogue/listing_request.h"
#include "net/http_client.h"
#include "outcome/result.h"

namespace quorvane {

// Lists what `request` asks for: the shop's public pages at its address as typed, or the seller's
// items on sale in the seller centre, which relies on the login's cookies alone (without them
// there is no on-sale page, and the listing fails at its first page). All pages are read before
// the items are given. A page that does not come as asked ends the listing (Listing::failed_page,
// with the items of the pages before it). Fails only when there is nothing to list: a shop
// without an address.
Result<Listing> FetchListing(HttpClient& http, const ListingRequest& request,
                             ListingProgress& progress);

}  // namespace quorvane
