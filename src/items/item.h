#pragma once

#include <string>

#include "items/verdict.h"

namespace quorvane {

// One row of the list as data. Texts are GBK, as the marketplace's pages give them: `number` is
// the running number the listing gave the row ("序号"), `title`, `price` and `link` are cut
// out of the pages and cleaned.
struct Item {
  std::string number;
  std::string title;
  std::string price;
  std::string link;
  bool ticked = false;
  Verdict verdict;
};

}  // namespace quorvane
