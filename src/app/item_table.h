#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorvane {

// Columns of the item list, 0-based.
enum ItemColumn : int {
  kColumnNumber = 0,  // "序号"
  kColumnTitle = 1,   // "宝贝标题"
  kColumnPrice = 2,   // "价格"
  kColumnLink = 3,    // "链接"
  kColumnStatus = 4,  // "状态"
};
inline constexpr int kItemColumnCount = 5;
// The columns' headers as the front ends show them, in UTF-8.
inline constexpr std::array<std::string_view, kItemColumnCount> kItemColumnHeaders = {
    "序号", "宝贝标题", "价格", "链接", "状态"};

// The item list: rows are only appended at the end or all removed, never sorted, so an index
// stays valid while its row exists. Texts are GBK. Every call may come from any thread and has
// taken effect when it returns; calls of one thread take effect in the order made. A row or
// column out of range reads as empty / unticked and writes nothing.
class ItemTable {
 public:
  virtual ~ItemTable() = default;

  virtual int RowCount() = 0;
  // Appends a row with `number` in column 0, the other cells empty and no tick; its index.
  virtual int AppendRow(std::string_view number) = 0;
  virtual void SetCell(int row, int column, std::string_view text) = 0;
  virtual std::string GetCell(int row, int column) = 0;
  virtual bool IsTicked(int row) = 0;
  virtual void SetTicked(int row, bool ticked) = 0;
  virtual void ClearRows() = 0;
  // The selected row, -1 when none.
  virtual int SelectedRow() = 0;
};

}  // namespace quorvane
