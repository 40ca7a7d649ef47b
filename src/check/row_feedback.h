#pragma once

#include <cstdint>

#include "app/item_table.h"

namespace quorvane {

enum FeedbackCode : std::int32_t {
  FeedbackDemoted = 0,   // "已降权或屏蔽"
  FeedbackNormal = 1,    // "状态正常"
  FeedbackQuerying = 2,  // "正在查询..."
  FeedbackFailed = 3,    // "查询失败"
};

// A check's request to show a status in its row, the 1-based `row_number`.
struct RowFeedback {
  std::int32_t code = FeedbackQuerying;
  std::int32_t row_number = 0;
};

// Writes the code's status text into the row's status cell. An unknown code or a row outside the
// table changes nothing. The table carries the call to the UI thread and returns once it has
// been made there, so a check that sends feedback through it waits until the row shows it.
void ApplyRowFeedback(ItemTable& table, RowFeedback feedback);

}  // namespace quorvane
