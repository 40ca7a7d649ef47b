#include "items/item.h"

#include <utility>

#include "items/item_number.h"

namespace quorvane {

Item MakeItem(std::string ordinal, std::string title, std::string price, std::string link) {
  Item item;
  item.ordinal = std::move(ordinal);
  item.title = std::move(title);
  item.price = std::move(price);
  item.market_number = ItemNumber(link);
  item.link = std::move(link);
  return item;
}

}  // namespace quorvane
