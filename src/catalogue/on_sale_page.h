#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/listed_item.h"
#include "catalogue/listing_page.h"
#include "net/market_hosts.h"

namespace quorvane {

// The seller centre's pages of items on sale, as text. Pure functions, safe on any thread and on
// any bytes.

// The seller centre's page of items on sale, without a query: it also holds the form token and
// takes the off-shelf and delete forms.
std::string OnSalePageAddress(const MarketHosts& hosts);
// The on-sale page + "?page=" + page.
std::string OnSalePageUrl(const MarketHosts& hosts, int page);

// The block between the select-all label and the selector after it; a next-page link anywhere
// in the page lets the listing go on.
ListingPage ReadOnSalePage(std::string_view page);

// The items of the joined blocks: every text that ends at an item's edit link. The text after
// the last edit link is the list's tail, never an item. Titles have their character references
// decoded.
std::vector<ListedItem> OnSaleItems(std::string_view collected);

}  // namespace quorvane
