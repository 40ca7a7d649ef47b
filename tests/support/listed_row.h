#pragma once

#include <string>

#include "items/item.h"

namespace quorvane::test {

// A row as a listing gives it: its number and its texts (GBK), no tick and no verdict yet.
inline Item ListedRow(std::string number, std::string title = {}, std::string price = {},
                      std::string link = {}) {
  return MakeItem(std::move(number), std::move(title), std::move(price), std::move(link));
}

}  // namespace quorvane::test
