// Reading pages as a browser does must not slow the run: a result page read for its links, and a
// shop of 10,000 items listed from market-sim on loopback, pages and all.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/fetch_listing.h"
#include "catalogue/listing_progress.h"
#include "catalogue/shop_page.h"
#include "check/search_place.h"
#include "market_sim.h"
#include "market_state.h"
#include "sample_market.h"
#include "search_pages.h"
#include "shop_pages.h"
#include "sim_hosts.h"
#include "text/html_document.h"
#include "text/html_events.h"

namespace quorvane {
namespace {

// Says nothing: only the listing itself is timed.
class SilentProgress : public ListingProgress {
 public:
  void FetchingPage(int /*page*/) override {}
};

// The result page of the search for an item on page 1 of 7, as market-sim writes it (about
// 35 KB).
std::string ResultPage() {
  sim::Marketplace market = test::SampleMarketplace(1);
  market.items[0].search_result_pages = 7;
  sim::RecordedRequest request;
  request.method = "GET";
  request.target = "/search?q=" + market.items[0].title +
                   "&tab=coefp&sort=sale-desc&start_price=" + market.items[0].price +
                   "&end_price=" + market.items[0].price + "&filter=reserve_price%5B" +
                   market.items[0].price + "%2C" + market.items[0].price + "%5D&s=0";
  return sim::SearchPage(market, request).body;
}

void BM_ResultPageLinks(benchmark::State& state) {
  const std::string page = ResultPage();
  std::size_t links = 0;
  for (auto _ : state) {
    const std::vector<std::string> read = ResultLinks(page);
    links = read.size();
    benchmark::DoNotOptimize(read.data());
  }
  state.counters["page_bytes"] = static_cast<double>(page.size());
  state.counters["links"] = static_cast<double>(links);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ResultPageLinks)->Unit(benchmark::kMicrosecond);

// The same page as a document tree, as the listings read their pages.
void BM_ResultPageTree(benchmark::State& state) {
  const std::string page = ResultPage();
  for (auto _ : state) {
    const HtmlDocument document(page);
    benchmark::DoNotOptimize(&document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ResultPageTree)->Unit(benchmark::kMicrosecond);

// One shop page of 20 items as market-sim writes it (5,761 bytes).
std::string ShopPage() {
  sim::MarketSim sim;
  sim::Marketplace market = test::SampleMarketplace(40);
  sim::ServeShopPages(sim, std::make_shared<sim::MarketState>(std::move(market)), "/shop");
  return HttpClient(test::HostsOf(sim)).Exchange(sim.BaseUrl() + "/shop?search=y&pageNum=1").body;
}

// The shop page read for its items.
void BM_ReadShopPage(benchmark::State& state) {
  const std::string page = ShopPage();
  for (auto _ : state) {
    const ListingPage read = ReadShopPage(page);
    benchmark::DoNotOptimize(read.items.data());
  }
  state.counters["page_bytes"] = static_cast<double>(page.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ReadShopPage)->Unit(benchmark::kMicrosecond);

// Takes every event and keeps nothing.
class IgnoredEvents final : public HtmlEvents {
 public:
  void Start(std::string_view, const HtmlTag&) override {}
  void End(std::string_view) override {}
  void Text(const HtmlChars&) override {}
  void Comment(const HtmlChars&) override {}
};

// The same page through the parser with no reader behind it: what reading a shop page cannot
// cost less than while libxml2 reads it.
void BM_ShopPageEventsOnly(benchmark::State& state) {
  const std::string page = ShopPage();
  IgnoredEvents events;
  for (auto _ : state) {
    ReadHtmlEvents(page, events);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ShopPageEventsOnly)->Unit(benchmark::kMicrosecond);

void BM_ShopListing(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  sim::MarketSim sim;
  sim::Marketplace market = test::SampleMarketplace(items);
  market.shop_page_size = 20;
  sim::ServeShopPages(sim, std::make_shared<sim::MarketState>(std::move(market)), "/shop");
  HttpClient http(test::HostsOf(sim));
  SilentProgress progress;
  for (auto _ : state) {
    const Result<Listing> listing = FetchListing(http, {sim.BaseUrl() + "/shop"}, progress);
    if (!listing || static_cast<int>(listing->items.size()) != items || listing->failed_page != 0) {
      state.SkipWithError("the shop was not listed whole");
      break;
    }
  }
  state.counters["items"] = items;
}
BENCHMARK(BM_ShopListing)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorvane

BENCHMARK_MAIN();
