#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/listed_item.h"
#include "catalogue/listing_page.h"

namespace quorvane {

// The shop's public pages, as text. Pure functions, safe on any thread and on any bytes.

// The address as typed without its fragment and its query (a page query copied from a browser
// would otherwise stand before ours, and the same page be read again and again), then with "/"
// after a final ".com" (exactly that case). Nothing else changes: no scheme is added, the path
// stays.
std::string ShopBaseAddress(std::string_view typed);
// The base address + "?search=y&pageNum=" + page.
std::string ShopPageUrl(std::string_view base, int page);

// A page without "taobao" is not a shop page: it adds nothing and ends the listing. Otherwise
// its block is the first shop list, and the last-page marker ends the listing.
ListingPage ReadShopPage(std::string_view page);

// The items of the joined blocks: every text that follows an item opening tag; whatever comes
// before the first of them is the list's head, never an item. Titles have their character
// references decoded.
std::vector<ListedItem> ShopItems(std::string_view collected);

}  // namespace quorvane
