#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/window.h"
#include "catalogue/listing_page.h"

namespace quorvane {

// A marketplace that keeps announcing one more page must not keep a listing going for ever.
inline constexpr int kMaxListingPages = 1000;

struct CollectedPages {
  std::string text;     // the item blocks of every page read, joined with nothing between them
  int failed_page = 0;  // the page whose request failed in transport; 0 when none did
};

// Fetches page 1, 2, ... (naming each in the status line) and joins their blocks until a page
// says it is the last, a request fails in transport, or kMaxListingPages have been read.
CollectedPages CollectPages(Window& window, const std::function<std::string(int page)>& page_url,
                            ListingPage (*read_page)(std::string_view page));

}  // namespace quorvane
