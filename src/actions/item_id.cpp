#include "actions/item_id.h"

#include "net/item_number.h"

namespace quorvane {

std::string ItemId(std::string_view link) {
  return std::string(ItemNumber(link));
}

}  // namespace quorvane
