#pragma once

#include "app/window.h"
#include "catalogue/listing_progress.h"
#include "items/item_list.h"

namespace quorvane {

// A listing's progress shown in a window's status line, its items put in the list.
class WindowListingProgress final : public ListingProgress {
 public:
  WindowListingProgress(Window& window, ItemList& list) : window_(window), list_(list) {}

  void Status(std::string_view message) override;
  void Clear() override;
  int Add(std::vector<Item> items) override;

 private:
  Window& window_;
  ItemList& list_;
};

}  // namespace quorvane
