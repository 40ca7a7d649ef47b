#include "page_numbers.h"

#include <algorithm>

namespace quorvane::sim {

int RequestedPage(std::string_view value) {
  constexpr int kHighest = 1000000;
  int page = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') {
      break;
    }
    page = std::min(kHighest, page * 10 + (c - '0'));
  }
  return page == 0 ? 1 : page;
}

int PageCount(std::size_t items, int page_size) {
  const std::size_t size = static_cast<std::size_t>(std::max(1, page_size));
  return static_cast<int>(std::max<std::size_t>(1, (items + size - 1) / size));
}

}  // namespace quorvane::sim
