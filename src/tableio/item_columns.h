#pragma once

#include <array>
#include <string_view>

namespace quorvane {

// The columns in which the front ends and the table files show an item, 0-based.
enum ItemColumn : int {
  kColumnNumber = 0,       // "序号"
  kColumnTitle = 1,        // "宝贝标题"
  kColumnPrice = 2,        // "价格"
  kColumnLink = 3,         // "链接"
  kColumnStatus = 4,       // "状态"
  kColumnRank = 5,         // "排名": where the search showed the item
  kColumnLastStatus = 6,   // "上次状态": the status of the item's check before the last one
  kColumnLastChecked = 7,  // "上次查询": when that check was
};
// The columns a list file had before the rank and the check before came: a file of these five
// still reads.
inline constexpr int kItemColumnCount = 5;
// The window's columns: the five and "排名".
inline constexpr int kWindowColumnCount = 6;
// The columns the table files are written with.
inline constexpr int kTableColumnCount = 8;
// The columns' headers, in UTF-8.
inline constexpr std::array<std::string_view, kTableColumnCount> kItemColumnHeaders = {
    "序号", "宝贝标题", "价格", "链接", "状态", "排名", "上次状态", "上次查询"};

}  // namespace quorvane
