#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The status texts of the bulk actions and the popup menu's, alike in both front ends.
enum class ActionText {
  kDeleting,   // the ticked rows' delete under way
  kDelisting,  // the ticked rows' delist under way
  kNoToken,    // nothing posted: the seller centre gave no form token
};

// The text of `kind`, UTF-8.
std::string_view ActionTextOf(ActionText kind);

// "操作完毕...", naming the posts that failed when any did, and the chosen rows that were left
// alone because their link names no item. UTF-8.
std::string ActionDoneText(int failed_posts, int rows_without_number);

}  // namespace quorvane
