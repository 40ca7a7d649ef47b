#include "check/search_place.h"

#include <set>

#include "items/item_number.h"
#include "text/html_events.h"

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

std::vector<std::string> ResultLinks(std::string_view page) {
  std::vector<std::string> links = HtmlAttributeValues(page, "href");
  for (std::string& link : links) {
    link = LinkAddress(link);
  }
  return links;
}

std::optional<int> SearchPlace(const std::vector<std::string>& links,
                               std::string_view item_number) {
  std::set<std::string_view> before;
  for (const std::string& link : links) {
    const std::string_view number = ItemNumber(link);
    if (number.empty()) {
      continue;
    }
    if (number == item_number) {
      return static_cast<int>(before.size()) + 1;
    }
    before.insert(number);
  }
  return std::nullopt;
}

std::optional<int> SearchPlace(std::string_view page, std::string_view item_number) {
  return SearchPlace(ResultLinks(page), item_number);
}

}  // namespace quorvane
