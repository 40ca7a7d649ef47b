#pragma once

#include <string>

namespace quorvane {

// What a listing is started with, read by the front end once: the shop address as typed (GBK),
// and whether the shop's pages (true) or the seller centre's on-sale pages are listed. The
// seller centre's listing only remembers the address; its items are `seller_account`'s (GBK, the
// account the requests are made as, when known) unless its pages name another.
struct ListingRequest {
  std::string shop_address;
  bool shop_pages = true;
  std::string seller_account{};
};

}  // namespace quorvane
