#include "check/search_place.h"

#include <set>
#include <string>

#include "net/item_number.h"
#include "text/marker_search.h"

namespace quorvane {
namespace {

// The address of a link as the browser follows it: "&amp;" between the query's parameters is
// "&".
std::string LinkAddress(std::string_view attribute) {
  constexpr std::string_view kEscapedAmpersand = "&amp;";
  std::string address;
  for (std::size_t at = 0; at < attribute.size();) {
    if (attribute.substr(at).starts_with(kEscapedAmpersand)) {
      address += '&';
      at += kEscapedAmpersand.size();
    } else {
      address += attribute[at++];
    }
  }
  return address;
}

}  // namespace

std::optional<int> SearchPlace(std::string_view page, std::string_view item_number) {
  constexpr std::string_view kHref = "href=";
  std::set<std::string, std::less<>> before;
  for (std::size_t at = FindMarker(page, kHref); at != std::string_view::npos;
       at = FindMarker(page, kHref, at + kHref.size())) {
    const std::size_t value_at = at + kHref.size();
    if (value_at == page.size() || (page[value_at] != '"' && page[value_at] != '\'')) {
      continue;
    }
    const std::size_t end = page.find(page[value_at], value_at + 1);
    if (end == std::string_view::npos) {
      break;
    }
    const std::string address = LinkAddress(page.substr(value_at + 1, end - value_at - 1));
    const std::string_view number = ItemNumber(address);
    if (number.empty()) {
      continue;
    }
    if (number == item_number) {
      return static_cast<int>(before.size()) + 1;
    }
    before.emplace(number);
  }
  return std::nullopt;
}

}  // namespace quorvane
