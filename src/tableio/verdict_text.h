#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "items/verdict.h"

namespace quorvane {

// What the status column shows for a verdict, in UTF-8: empty (no check has begun),
// "正在查询...", "状态正常", "已降权或屏蔽" or "查询失败". Rows are read back and passed by on
// these exact bytes.
std::string_view VerdictText(VerdictKind kind);
// The kind a status text shows; nothing for a text the column never holds.
std::optional<VerdictKind> VerdictOfText(std::string_view utf8);

// What the "排名" column shows for where the search showed an item, in UTF-8: "第2页第5位", or
// "第2页" when the page's links did not tell the place (place 0); empty when it was not found.
std::string SearchRankText(const std::optional<SearchRank>& rank);

}  // namespace quorvane
