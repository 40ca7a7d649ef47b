#include "search_pages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::sim {
namespace {

constexpr int kResultsPerPage = 40;
constexpr std::int64_t kFillerIdBase = 9900000000;

// The marketplace's pager, "><span>下一页</span>" in GBK. Written as bytes, not converted by
// the client's own codec, so that a fault there cannot hide itself.
constexpr std::string_view kNextPageMarker = "><span>\xCF\xC2\xD2\xBB\xD2\xB3</span>";

// The page index that a result offset names: a multiple of 40 written in plain digits.
std::optional<int> PageOfOffset(std::string_view offset) {
  if (offset.empty() || offset.size() > 9 ||
      !std::all_of(offset.begin(), offset.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const int value = std::stoi(std::string(offset));
  if (value % kResultsPerPage != 0) {
    return std::nullopt;
  }
  return value / kResultsPerPage;
}

// The items the query asks for, or none when any key is not what the marketplace expects.
std::vector<const SimItem*> Matches(const Marketplace& market, const RecordedRequest& request) {
  const std::string price = request.QueryValue("start_price");
  const bool well_formed =
      request.QueryValue("tab") == "coefp" && request.QueryValue("sort") == "sale-desc" &&
      request.QueryValue("end_price") == price &&
      request.QueryValue("filter") == "reserve_price[" + price + "," + price + "]";
  std::vector<const SimItem*> found;
  if (!well_formed) {
    return found;
  }
  const std::string title = request.QueryValue("q");
  for (const SimItem& item : market.items) {
    if (item.on_sale && !item.deleted && item.title == title && item.price == price) {
      found.push_back(&item);
    }
  }
  return found;
}

void AppendResult(std::string& page, std::string_view title, std::string_view price,
                  std::string_view link) {
  page += "<div class=\"item\"><a class=\"title\" href=\"";
  page += link;
  page += "\">";
  page += title;
  page += "</a><strong class=\"price\">";
  page += price;
  page += "</strong></div>\n";
}

}  // namespace

Reply SearchPage(const Marketplace& market, const RecordedRequest& request) {
  const std::vector<const SimItem*> matches = Matches(market, request);
  const std::optional<int> page_index = PageOfOffset(request.QueryValue("s"));
  int pages = 1;
  for (const SimItem* item : matches) {
    pages = std::max(pages, item->search_result_pages);
  }

  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"gbk\"><title>search</title></head><body>\n"
      "<div class=\"m-itemlist\"><div class=\"items\">\n";
  if (page_index && *page_index < pages) {
    int shown = 0;
    for (const SimItem* item : matches) {
      if (item->search_page == *page_index && shown < kResultsPerPage) {
        AppendResult(page, item->title, item->price, item->link);
        ++shown;
      }
    }
    const std::string title = request.QueryValue("q");
    const std::string price = request.QueryValue("start_price");
    for (; shown < kResultsPerPage; ++shown) {
      const std::int64_t id = kFillerIdBase + std::int64_t{*page_index} * kResultsPerPage + shown;
      AppendResult(page, title, price, "https://item.taobao.com/item.htm?id=" + std::to_string(id));
    }
  }
  page += "</div></div>\n";
  if (page_index && *page_index + 1 < pages) {
    page += "<div class=\"pager\"><a class=\"next\" href=\"?s=";
    page += std::to_string((*page_index + 1) * kResultsPerPage);
    page += "\"";
    page += kNextPageMarker;
    page += "</a></div>\n";
  }
  page += "</body></html>\n";
  Reply reply{200, {{"Content-Type", "text/html; charset=gbk"}}, std::move(page)};
  if (std::any_of(matches.begin(), matches.end(),
                  [](const SimItem* item) { return item->search_breaks; })) {
    reply.fault = Fault{.kind = FaultKind::kResetMidBody, .at_byte = reply.body.size() / 2};
  }
  return reply;
}

void ServeSearch(MarketSim& sim, std::shared_ptr<MarketState> state, SearchObserver observe) {
  sim.Route("/search", [state = std::move(state),
                        observe = std::move(observe)](const RecordedRequest& request) {
    if (observe) {
      observe(request);
    }
    return state->With([&](Marketplace& market) { return SearchPage(market, request); });
  });
}

}  // namespace quorvane::sim
