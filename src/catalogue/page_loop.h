#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window.h"
#include "catalogue/listed_item.h"
#include "catalogue/listing_page.h"
#include "net/http_request.h"

namespace quorvane {

// A marketplace that keeps announcing one more page must not keep a listing going for ever.
inline constexpr int kMaxListingPages = 1000;

// Where a listing's pages are and how to read them.
struct ListingSource {
  std::function<std::string(int page)> page_url;
  ListingPage (*read_page)(std::string_view page);
  std::vector<ListedItem> (*items)(std::string_view blocks);
};

struct CollectedPages {
  std::string text;          // the item blocks of every page read, joined with nothing between them
  int failed_page = 0;       // the page that did not come as the page asked for; 0 when all did
  HttpReply failed_reply{};  // what came in its place
};

// Fetches page 1, 2, ... (naming each in the status line) and joins their blocks until a page
// says it is the last, a page adds no item that the pages before did not hold (its block is then
// left out, so that no page counts twice), kMaxListingPages have been read, or a page fails: it
// is not the page asked for (IsTheAskedPage).
CollectedPages CollectPages(Window& window, const ListingSource& source);

}  // namespace quorvane
