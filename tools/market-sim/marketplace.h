#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::sim {

// One item of the simulated shop. Texts are GBK, as the marketplace serves them.
struct SimItem {
  std::string title;
  std::string price;  // as printed, e.g. "12.50"
  std::string id;     // the item number, ten digits
  std::string link;   // the item page; ends in the id
  // Result page (0-based, 40 results a page) on which the search shows the item; -1: never
  // (demoted or blocked).
  int search_page = 0;
  // How many result pages the search for this item's title and price offers; every page but the
  // last carries the next-page marker. The other results are links with ids from 9900000000 on.
  int search_result_pages = 1;
  // When set, every result page of this item's search breaks off halfway (the connection is
  // dropped mid-body), so its check can never read the search.
  bool search_breaks = false;
  bool on_sale = true;  // false once taken off the shelf
  bool deleted = false;
};

struct SimAccount {
  std::string name;  // GBK
  std::string password;
};

// The cookie that carries a login session from the login page to the seller centre.
inline constexpr std::string_view kSessionCookie = "sim_session";

// What the simulated marketplace knows: a shop and its seller. The pages of every area are made
// from it, and the seller centre's forms change it.
struct Marketplace {
  std::vector<SimItem> items;
  int shop_page_size = 20;    // items per public shop page
  int seller_page_size = 20;  // items per on-sale page of the seller centre
  SimAccount account;
  // A shop page (1-based) served without the marketplace's name, as a foreign page would be;
  // 0: none.
  int shop_page_without_name = 0;
  // When set, the shop's pages never say that they are the last.
  bool shop_pages_never_end = false;
  // The sessions of the logins so far: cookie value -> the form token of that session.
  std::map<std::string, std::string> sessions;
};

// The marketplace shared by the server's threads.
class MarketState {
 public:
  explicit MarketState(Marketplace market) : market_(std::move(market)) {}

  // Runs `use` on the marketplace under the lock; the result is a copy for the caller.
  template <typename Use>
  auto With(Use&& use) {
    std::lock_guard guard(lock_);
    return use(market_);
  }

 private:
  std::mutex lock_;
  Marketplace market_;
};

}  // namespace quorvane::sim
