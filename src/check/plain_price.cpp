#include "check/plain_price.h"

#include <algorithm>

namespace quorvane {

std::string PlainPrice(std::string_view price) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t begin = price.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) {
    return {};
  }
  const std::string_view trimmed = price.substr(begin, price.find_last_not_of(kBlanks) - begin + 1);
  const bool plain = trimmed.find_first_not_of("0123456789.") == std::string_view::npos &&
                     std::count(trimmed.begin(), trimmed.end(), '.') <= 1 && trimmed != ".";
  return plain ? std::string(trimmed) : std::string();
}

}  // namespace quorvane
