#include "app/memory_item_table.h"

namespace quorvane {
namespace {

bool IsColumn(int column) {
  return column >= 0 && column < kItemColumnCount;
}

}  // namespace

int MemoryItemTable::RowCount() {
  std::lock_guard guard(lock_);
  return static_cast<int>(rows_.size());
}

int MemoryItemTable::AppendRow(std::string_view number) {
  std::lock_guard guard(lock_);
  rows_.emplace_back();
  rows_.back().cells[kColumnNumber] = number;
  return static_cast<int>(rows_.size()) - 1;
}

void MemoryItemTable::SetCell(int row, int column, std::string_view text) {
  std::lock_guard guard(lock_);
  if (Holds(row) && IsColumn(column)) {
    rows_[row].cells[column] = text;
  }
}

std::string MemoryItemTable::GetCell(int row, int column) {
  std::lock_guard guard(lock_);
  return Holds(row) && IsColumn(column) ? rows_[row].cells[column] : std::string();
}

bool MemoryItemTable::IsTicked(int row) {
  std::lock_guard guard(lock_);
  return Holds(row) && rows_[row].ticked;
}

void MemoryItemTable::SetTicked(int row, bool ticked) {
  std::lock_guard guard(lock_);
  if (Holds(row)) {
    rows_[row].ticked = ticked;
  }
}

void MemoryItemTable::ClearRows() {
  std::lock_guard guard(lock_);
  rows_.clear();
  selected_ = -1;
}

int MemoryItemTable::SelectedRow() {
  std::lock_guard guard(lock_);
  return selected_;
}

void MemoryItemTable::Select(int row) {
  std::lock_guard guard(lock_);
  selected_ = Holds(row) ? row : -1;
}

}  // namespace quorvane
