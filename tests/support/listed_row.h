#pragma once

#include <string>

#include "items/item.h"

namespace quorvane::test {

// A row as a listing gives it: its number and its texts (GBK), no tick and no verdict yet.
inline Item ListedRow(std::string number, std::string title = {}, std::string price = {},
                      std::string link = {}) {
  Item item;
  item.number = std::move(number);
  item.title = std::move(title);
  item.price = std::move(price);
  item.link = std::move(link);
  return item;
}

}  // namespace quorvane::test
