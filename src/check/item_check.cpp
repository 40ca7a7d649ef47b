#include "check/item_check.h"

#include <string>

#include "check/item_search.h"
#include "check/row_feedback.h"

namespace quorvane {
namespace {

struct Verdict {
  FeedbackCode feedback;
  CheckOutcome outcome;
};

Verdict VerdictFor(SearchVerdict search) {
  switch (search) {
    case SearchVerdict::kFound:
      return {FeedbackNormal, CheckOutcome::kNormal};
    case SearchVerdict::kUnreadable:
      return {FeedbackFailed, CheckOutcome::kFailed};
    case SearchVerdict::kNotFound:
      break;
  }
  return {FeedbackDemoted, CheckOutcome::kDemoted};
}

// The check itself, with `active` already raised for it. Every table call waits for the UI
// thread, so none of them happens while the tally's lock is held.
void RunRaisedCheck(AppContext& context, std::int32_t row_number) {
  ItemTable& table = context.window.Table();
  if (row_number < 1 || row_number > table.RowCount()) {
    context.tally.EndCheck(CheckOutcome::kAbandoned);
    return;
  }
  const int row = row_number - 1;
  const std::string title = table.GetCell(row, kColumnTitle);
  const std::string link = table.GetCell(row, kColumnLink);
  const std::string price = table.GetCell(row, kColumnPrice);
  ApplyRowFeedback(table, {FeedbackQuerying, row_number});

  // While the marketplace asks this check to wait, the run starts no other one.
  const auto pause = [&context](std::chrono::milliseconds wait, bool throttled) {
    if (throttled) {
      context.tally.HoldStarts(CheckTally::Clock::now() + wait);
    }
    context.http.Pause(wait);
  };
  const Verdict verdict = VerdictFor(SearchForItem(context.http, title, price, link, pause));

  if (table.GetCell(row, kColumnLink) != link) {
    context.tally.EndCheck(CheckOutcome::kAbandoned);
    return;
  }
  ApplyRowFeedback(table, {verdict.feedback, row_number});
  context.tally.EndCheck(verdict.outcome);
}

}  // namespace

void ItemCheck(AppContext& context, std::int32_t row_number) {
  context.tally.BeginCheck();
  RunRaisedCheck(context, row_number);
}

void StartItemCheck(AppContext& context, std::int32_t row_number) {
  context.tally.BeginCheck();
  context.workers.Start([&context, row_number] { RunRaisedCheck(context, row_number); });
}

}  // namespace quorvane
