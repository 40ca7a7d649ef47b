#pragma once

#include <string>

#include "items/verdict.h"

namespace quorvane {

// The status column's text of a verdict (GBK): empty before any check, then "正在查询...",
// "状态正常", "已降权或屏蔽" or "查询失败".
std::string VerdictStatusText(VerdictKind kind);

// The "排名" column's text of where the search showed an item (GBK): "第2页第5位", or "第2页"
// when the page's links did not tell the place (place 0).
std::string SearchRankText(const SearchRank& rank);

}  // namespace quorvane
