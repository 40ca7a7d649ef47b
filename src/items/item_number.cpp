#include "items/item_number.h"

#include <algorithm>

namespace quorvane {

std::string_view ItemNumber(std::string_view link) {
  const std::size_t query_at = link.find('?');
  if (query_at == std::string_view::npos) {
    return {};
  }
  std::string_view query = link.substr(query_at + 1);
  query = query.substr(0, query.find('#'));
  constexpr std::string_view kKey = "id=";
  while (!query.empty()) {
    const std::string_view parameter = query.substr(0, query.find('&'));
    if (parameter.starts_with(kKey)) {
      const std::string_view value = parameter.substr(kKey.size());
      const std::size_t digits = value.find_first_not_of("0123456789");
      const std::string_view number = value.substr(0, digits);
      if (!number.empty()) {
        return number;
      }
    }
    query.remove_prefix(std::min(query.size(), parameter.size() + 1));
  }
  return {};
}

}  // namespace quorvane
