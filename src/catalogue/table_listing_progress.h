#pragma once

#include "app/item_table.h"
#include "app/window.h"
#include "catalogue/listing_progress.h"

namespace quorvane {

// A listing's progress shown in a window's status line, its items put in a table.
class TableListingProgress final : public ListingProgress {
 public:
  TableListingProgress(Window& window, ItemTable& table) : window_(window), table_(table) {}

  void Status(std::string_view message) override;
  void Clear() override;
  int Add(std::vector<Item> items) override;

 private:
  Window& window_;
  ItemTable& table_;
};

}  // namespace quorvane
