#include "check/item_check.h"

#include <string>

#include "app/worker_threads.h"
#include "check/item_search.h"
#include "check/row_feedback.h"
#include "net/http_request.h"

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
void RunRaisedCheck(AppContext& context, std::int32_t row) {
  ItemTable& table = context.window.Table();
  if (row < 1 || row > table.RowCount()) {
    context.tally.EndCheck(CheckOutcome::kAbandoned);
    return;
  }
  const int index = row - 1;
  const std::string title = table.GetCell(index, kColumnTitle);
  const std::string link = table.GetCell(index, kColumnLink);
  const std::string price = table.GetCell(index, kColumnPrice);
  ApplyRowFeedback(table, {FeedbackQuerying, row});

  // While the marketplace asks this check to wait, the run starts no other one.
  const auto pause = [&context](std::chrono::milliseconds wait, bool throttled) {
    if (throttled) {
      context.tally.HoldStarts(CheckTally::Clock::now() + wait);
    }
    PauseBetweenRequests(wait);
  };
  const Verdict verdict = VerdictFor(SearchForItem(title, price, link, pause));

  if (table.GetCell(index, kColumnLink) != link) {
    context.tally.EndCheck(CheckOutcome::kAbandoned);
    return;
  }
  ApplyRowFeedback(table, {verdict.feedback, row});
  context.tally.EndCheck(verdict.outcome);
}

}  // namespace

void ItemCheck(AppContext& context, std::int32_t row) {
  context.tally.BeginCheck();
  RunRaisedCheck(context, row);
}

void StartItemCheck(AppContext& context, std::int32_t row) {
  context.tally.BeginCheck();
  StartWorker([&context, row] { RunRaisedCheck(context, row); });
}

}  // namespace quorvane
