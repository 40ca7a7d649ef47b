#pragma once

#include <string>
#include <vector>

#include "app/status_view.h"
#include "catalogue/listing_progress.h"
#include "items/item_list.h"
#include "items/listing_outcome.h"

namespace quorvane {

// A listing shown in a window: its pages in the status line, its items put in the list, its end
// said by the front end's `closing_line` (GBK). Any thread.
class WindowListingProgress final : public ListingProgress {
 public:
  using ClosingLine = std::string (*)(const ListingOutcome& outcome);

  WindowListingProgress(StatusView& window, ItemList& list, ClosingLine closing_line)
      : window_(window), list_(list), closing_line_(closing_line) {}

  void FetchingPage(int page) override;
  // The listing of `shop_pages` (else the seller centre's) begins.
  void Starting(bool shop_pages);
  // The list is emptied: a listing is about to fill it afresh.
  void Clear();
  // The listed items of `source`, numbered from 1, appended to the list in their order; gives the
  // number of rows the list holds afterwards.
  int Add(std::vector<Item> items, std::string source);
  // The listing has ended so.
  void End(const ListingOutcome& outcome);

 private:
  StatusView& window_;
  ItemList& list_;
  ClosingLine closing_line_;
};

}  // namespace quorvane
