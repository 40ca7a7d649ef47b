#include "check/item_mark.h"

namespace quorvane {

std::string_view ItemMark(std::string_view link) {
  constexpr std::size_t kMarkLength = 13;
  return link.size() <= kMarkLength ? link : link.substr(link.size() - kMarkLength);
}

}  // namespace quorvane
