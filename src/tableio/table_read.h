#pragma once

#include <string>
#include <vector>

#include "items/item.h"

namespace quorvane {

// A table file as read: its items, or what is wrong with the text (in UTF-8), and then no item.
struct TableRead {
  std::vector<Item> items;
  std::string error;  // empty when it read
};

}  // namespace quorvane
