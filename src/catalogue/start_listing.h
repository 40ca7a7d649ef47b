#pragma once

#include <memory>

#include "app/session.h"
#include "catalogue/listing_progress.h"
#include "catalogue/listing_request.h"

namespace quorvane {

// 开始获取 and Enter in 编辑框1: remembers the address and the source, empties the list and
// lists the chosen source on a worker, which keeps `progress` until it ends. Does nothing at all
// while a listing or a query run is in progress, since a second worker would mix its rows into
// the first one's; an empty shop address is only remembered. UI thread.
void StartListing(Session& context, ListingRequest request,
                  std::shared_ptr<ListingProgress> progress);

}  // namespace quorvane
