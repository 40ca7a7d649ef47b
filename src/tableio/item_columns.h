#pragma once

#include <array>
#include <string_view>

namespace quorvane {

// The columns in which the front ends and the table files show an item, 0-based.
enum ItemColumn : int {
  kColumnNumber = 0,  // "序号"
  kColumnTitle = 1,   // "宝贝标题"
  kColumnPrice = 2,   // "价格"
  kColumnLink = 3,    // "链接"
  kColumnStatus = 4,  // "状态"
};
inline constexpr int kItemColumnCount = 5;
// The columns' headers, in UTF-8.
inline constexpr std::array<std::string_view, kItemColumnCount> kItemColumnHeaders = {
    "序号", "宝贝标题", "价格", "链接", "状态"};

}  // namespace quorvane
