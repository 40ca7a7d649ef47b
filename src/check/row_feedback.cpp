#include "check/row_feedback.h"

#include <string_view>

#include "check/row_status.h"

namespace quorvane {
namespace {

const GbkLiteral* StatusFor(std::int32_t code) {
  switch (code) {
    case FeedbackDemoted:
      return &kStatusDemoted;
    case FeedbackNormal:
      return &kStatusNormal;
    case FeedbackQuerying:
      return &kStatusQuerying;
    case FeedbackFailed:
      return &kStatusFailed;
    default:
      return nullptr;
  }
}

}  // namespace

void ApplyRowFeedback(ItemTable& table, RowFeedback feedback) {
  const GbkLiteral* status = StatusFor(feedback.code);
  // Checked before subtracting so that no row number can overflow into an index.
  if (status == nullptr || feedback.row_number < 1) {
    return;
  }
  table.SetCell(feedback.row_number - 1, kColumnStatus, status->gbk());
}

}  // namespace quorvane
