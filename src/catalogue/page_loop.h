#pragma once

#include "catalogue/collected_pages.h"
#include "catalogue/listing_progress.h"
#include "catalogue/listing_source.h"
#include "net/http_client.h"

namespace quorvane {

// A marketplace that keeps announcing one more page, or one more item, must not keep a listing
// going for ever nor fill the memory: the listing stops there and says so.
inline constexpr int kMaxListingPages = 1000;
inline constexpr int kMaxListingItems = 100'000;

// Fetches page 1, 2, ... (telling the progress of each) and gathers their items until a page
// says it is the last, a page adds no item that the pages before did not hold (its items are
// then left out, so that no page counts twice), a bound is reached (kMaxListingPages read with
// another announced, or kMaxListingItems held), or a page fails (ExchangePage): it is not the
// whole 200 answer of the origin asked, or not one of the listing's own pages, or it lists no
// item and yet says that more pages follow. An item is known by its item number (ItemNumber of
// its link), one whose link has none by its link: a page that shows the items before with other
// titles or prices adds none.
CollectedPages CollectPages(HttpClient& http, ListingProgress& progress,
                            const ListingSource& source);

}  // namespace quorvane
