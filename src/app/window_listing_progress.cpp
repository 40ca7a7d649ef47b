/*
 * Passes a listing's steps on to the status line and the item list, holding only references to
 * both, so they must outlive it.
 */
#include "app/window_listing_progress.h"

#include <utility>

#include "app/status_line.h"
#include "texts/listing_texts.h"

namespace quorvane {

void WindowListingProgress::FetchingPage(int page) {
  ShowStatus(window_, FetchingPageText(page));
}

void WindowListingProgress::Starting(bool shop_pages) {
  ShowStatus(window_, ListingStartText(shop_pages));
}

void WindowListingProgress::Clear() {
  list_.Clear();
}

int WindowListingProgress::Add(std::vector<Item> items, std::string source) {
  list_.AppendListed(std::move(items), std::move(source));
  return list_.Count();
}

void WindowListingProgress::End(const ListingOutcome& outcome) {
  // The closing line is GBK already, so it skips ShowStatus, which would convert it a second time.
  StatusLine(window_, closing_line_(outcome));
}

}  // namespace quorvane
