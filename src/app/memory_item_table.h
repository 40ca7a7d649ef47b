#pragma once

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "app/item_table.h"

namespace quorvane {

// An ItemTable kept in memory, safe from any thread: the terminal front end's list.
class MemoryItemTable final : public ItemTable {
 public:
  int RowCount() override;
  int AppendRow(std::string_view number) override;
  void SetCell(int row, int column, std::string_view text) override;
  std::string GetCell(int row, int column) override;
  bool IsTicked(int row) override;
  void SetTicked(int row, bool ticked) override;
  void ClearRows() override;
  int SelectedRow() override;

  void Select(int row);

 private:
  struct Row {
    std::array<std::string, kItemColumnCount> cells;
    bool ticked = false;
  };
  bool Holds(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

  std::mutex lock_;
  std::vector<Row> rows_;
  int selected_ = -1;
};

}  // namespace quorvane
