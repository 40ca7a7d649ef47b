#pragma once

#include <string>

#include "text/gbk_literal.h"

namespace quorvane {

// The status lines of the bulk actions, shown alike by the window's buttons and the terminal's
// commands.
inline const GbkLiteral kDeletingMessage{"正在操作删除宝贝..."};
inline const GbkLiteral kDelistingMessage{"正在操作下架宝贝..."};
inline const GbkLiteral kNoTokenMessage{"操作失败：未获取到令牌，请先登陆..."};

// "操作完毕...", naming the posts that failed when any did, and the chosen rows that were left
// alone because their link names no item.
std::string ActionDoneMessage(int failed_posts, int rows_without_number = 0);

}  // namespace quorvane
