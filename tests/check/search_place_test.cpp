// Where on its result page the search shows an item, read from the page as the simulated
// marketplace serves it, and from pages whose markup hides or repeats the item.
#include "check/search_place.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "check/item_search.h"
#include "items/item.h"
#include "market_sim.h"
#include "market_state.h"
#include "marketplace.h"
#include "net/http_client.h"
#include "search_pages.h"
#include "sim_hosts.h"

namespace quorvane::test {
namespace {

constexpr const char* kTitle = "lamp";
constexpr const char* kPrice = "9.90";

sim::SimItem ShopItem(const std::string& id, int page, int place) {
  sim::SimItem item;
  item.title = kTitle;
  item.price = kPrice;
  item.id = id;
  item.link = "https://item.taobao.com/item.htm?id=" + id;
  item.search_page = page;
  item.search_result_pages = 7;
  item.search_place = place;
  return item;
}

// The result page (1-7) of the search for kTitle at kPrice.
std::string ResultPage(sim::MarketSim& server, int page) {
  const std::string price = kPrice;
  return HttpClient(test::HostsOf(server))
      .Exchange(server.BaseUrl() + "/search?q=" + kTitle +
                "&tab=coefp&sort=sale-desc&start_price=" + price + "&end_price=" + price +
                "&filter=reserve_price%5B" + price + "%2C" + price +
                "%5D&s=" + std::to_string(40 * (page - 1)))
      .body;
}

TEST(SearchPlace, IsThePlaceTheMarketplaceGaveTheItem) {
  for (const int page : {1, 3, 7}) {
    for (const int place : {1, 20, 40}) {
      SCOPED_TRACE("page " + std::to_string(page) + ", place " + std::to_string(place));
      sim::Marketplace market;
      market.items = {ShopItem("5200000001", page - 1, place),
                      // Another of the shop's items, on the same page without a place of its
                      // own: it takes the first place left.
                      ShopItem("5200000002", page - 1, 0)};
      sim::MarketSim server;
      sim::ServeSearch(server, std::make_shared<sim::MarketState>(market));

      const std::string result = ResultPage(server, page);
      ASSERT_GT(result.size(), 30000u);
      EXPECT_EQ(SearchPlace(result, "5200000001"), place);
      EXPECT_EQ(SearchPlace(result, "5200000002"), place == 1 ? 2 : 1);
      EXPECT_EQ(SearchPlace(ResultPage(server, page == 7 ? 6 : page + 1), "5200000001"),
                std::nullopt);
    }
  }
}

// The real check carries the page where the mark stood and the place on it into the verdict.
TEST(SearchPlace, IsTheRankOfTheCheckedItemsVerdict) {
  for (const int page : {1, 3, 7}) {
    for (const int place : {1, 20, 40}) {
      SCOPED_TRACE("page " + std::to_string(page) + ", place " + std::to_string(place));
      sim::Marketplace market;
      market.items = {ShopItem("5200000001", page - 1, place)};
      sim::MarketSim server;
      sim::ServeSearch(server, std::make_shared<sim::MarketState>(market));
      HttpClient http(test::HostsOf(server));
      const Item item = MakeItem({}, kTitle, kPrice, market.items[0].link);

      const Verdict verdict = CheckItem(http, item, [](std::chrono::milliseconds, bool) {});
      EXPECT_EQ(verdict.kind, VerdictKind::kNormal);
      EXPECT_EQ(verdict.rank, (SearchRank{page, place}));
      EXPECT_EQ(verdict.pages_read, page);  // the page holding the mark is the last one asked
    }
  }
}

TEST(SearchPlace, CountsEachItemOnceAndOnlyLinksThatNameAnItem) {
  struct Case {
    const char* what;
    std::string page;
    std::optional<int> place;
  };
  const Case cases[] = {
      {"first", "<a href=\"//item.taobao.com/item.htm?id=77\">x</a>", 1},
      {"picture and title of one item before it",
       "<a href=\"?id=11\"><img></a><a href=\"?id=11\">t</a><a href=\"?id=77\">x</a>", 2},
      {"escaped ampersands and single quotes",
       "<a href='?spm=a&amp;id=11&amp;ns=1'>a</a><a href='?spm=b&amp;id=77'>x</a>", 2},
      {"shops, similar items and ads name no item",
       "<a href=\"shop.htm?user_number_id=11\">s</a><a href=\"?app=i2i&amp;nid=12\">n</a>"
       "<a href=\"cc_im?p=&amp;s=3&amp;k=1\">ad</a><a href=\"?id=77\">x</a>",
       1},
      {"a longer number that begins with the item's",
       "<a href=\"?id=771\">a</a><a href=\"?id=77\">x</a>", 2},
      {"named only in a script", "<script>{\"nid\":\"77\",\"url\":\"?id=77\"}</script>",
       std::nullopt},
      // As a browser reads them.
      {"an attribute without quotes", "<a href=?id=77>x</a>", 1},
      {"upper case and a line break in the tag", "<A\nHREF=\"?id=11\">a</A><A HREF='?id=77'>x</A>",
       2},
      {"a link in a comment", "<!-- <a href=\"?id=11\">a</a> --><a href=\"?id=77\">x</a>", 1},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SearchPlace(test.page, "77"), test.place) << test.what;
  }
}

}  // namespace
}  // namespace quorvane::test
