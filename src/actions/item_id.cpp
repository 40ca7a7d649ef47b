#include "actions/item_id.h"

namespace quorvane {

std::string ItemId(std::string_view link) {
  constexpr std::size_t kIdLength = 10;
  return std::string(link.size() > kIdLength ? link.substr(link.size() - kIdLength) : link);
}

}  // namespace quorvane
