#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/session.h"
#include "app/window_listing_progress.h"
#include "catalogue/listing_request.h"
#include "items/listing_outcome.h"

namespace quorvane {

// Told how a listing ended, once its closing line is in the status line, on its worker.
using ListingEnded = std::function<void(const ListingOutcome& outcome)>;

// 开始获取 and Enter in 编辑框1: remembers the address and the source, empties the list and
// lists the chosen source (FetchListing) on a worker, which keeps `progress` until it ends; the
// items go into the list under the listing's source, and `ended` is told how it ended. Does
// nothing at all while a listing or a query run is in progress, since a second worker would mix
// its rows into the first one's; an empty shop address is only remembered. Gives whether a
// listing started. UI thread.
bool StartListing(Session& context, ListingRequest request,
                  std::shared_ptr<WindowListingProgress> progress, ListingEnded ended = {});

// The listing as StartListing's worker makes it, on the caller's thread and without its guards:
// the items into the list under the listing's source, the account it names made known, its
// closing line said, and a web session the marketplace no longer takes reported; gives how it
// ended, or nothing when there was nothing to list (a shop without an address).
std::optional<ListingOutcome> ListInto(Session& context, const ListingRequest& request,
                                       WindowListingProgress& progress);

}  // namespace quorvane
