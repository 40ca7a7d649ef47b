#include "catalogue/page_loop.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "items/item_number.h"
#include "net/page_exchange.h"

namespace quorvane {
namespace {

// What tells one item from another across pages.
std::string_view ItemKey(const ListedItem& item) {
  const std::string_view number = ItemNumber(item.link);
  return number.empty() ? std::string_view(item.link) : number;
}

}  // namespace

CollectedPages CollectPages(HttpClient& http, ListingProgress& progress,
                            const ListingSource& source) {
  CollectedPages pages;
  std::set<std::string, std::less<>> held;
  for (int page = 1;; ++page) {
    if (page > kMaxListingPages) {
      pages.bound = ListingBound::kPages;
      break;
    }
    progress.FetchingPage(page);
    const std::string what = std::string(source.what) + " " + std::to_string(page);
    ListingPage read;
    // A page that lists nothing but says more pages follow is no page of the listing either.
    const Result<HttpReply> reply =
        ExchangePage(http, {.url = source.page_url(page),
                            .evidence =
                                [&read, &source](std::string_view body) {
                                  read = source.read_page(body);
                                  return read.recognised && (!read.next || !read.items.empty());
                                },
                            .what = what});
    if (!reply) {
      pages.failed_page = page;
      pages.failure = reply.error();
      break;
    }
    if (pages.account.empty()) {
      pages.account = read.account;
    }
    bool adds_an_item = false;
    for (const ListedItem& item : read.items) {
      adds_an_item = held.insert(std::string(ItemKey(item))).second || adds_an_item;
    }
    if (!adds_an_item) {
      break;
    }
    pages.items.insert(pages.items.end(), read.items.begin(), read.items.end());
    if (held.size() >= static_cast<std::size_t>(kMaxListingItems)) {
      pages.bound = ListingBound::kItems;
      break;
    }
    if (!read.next) {
      break;
    }
  }
  return pages;
}

}  // namespace quorvane
