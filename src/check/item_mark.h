#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// What identifies an item in search results: "id=" and its marketplace number. Empty for an item
// without a number: such an item cannot be searched for.
std::string ItemMark(std::string_view number);

// The mark stands in `page` where a character begins, the byte after it is not a digit and the
// character before it is no ASCII letter, digit or "_": the number of another item that merely
// begins with this one's, and another parameter ending in "id" ("skuId=", "nid="), are not taken
// for it.
bool PageHoldsMark(std::string_view page, std::string_view mark);

}  // namespace quorvane
