#pragma once

#include <optional>
#include <string_view>

#include "items/verdict.h"

namespace quorvane {

// What the status column shows for a verdict, in UTF-8: empty (no check has begun),
// "正在查询...", "状态正常", "已降权或屏蔽" or "查询失败". Rows are read back and passed by on
// these exact bytes.
std::string_view VerdictText(VerdictKind kind);
// The kind a status text shows; nothing for a text the column never holds.
std::optional<VerdictKind> VerdictOfText(std::string_view utf8);

}  // namespace quorvane
