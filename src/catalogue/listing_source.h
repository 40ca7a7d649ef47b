#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/listed_item.h"
#include "catalogue/listing_page.h"

namespace quorvane {

// Where a listing's pages are and how to read them.
struct ListingSource {
  std::function<std::string(int page)> page_url;
  ListingPage (*read_page)(std::string_view page);
  std::vector<ListedItem> (*items)(std::string_view blocks);
};

}  // namespace quorvane
