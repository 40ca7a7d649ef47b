#include "check/row_check.h"

#include <optional>
#include <string>

#include "check/item_search.h"

namespace quorvane {

void CheckRaisedRow(HttpClient& http, ItemList& items, CheckTally& tally, VerdictRecorder* recorder,
                    std::int32_t row_number, const SingleQueryDone* single) {
  // Checked before subtracting, so that no row number can overflow into an index.
  const int row = row_number < 1 ? -1 : row_number - 1;
  // Read before the row: a listing that refills the list meanwhile empties it first, and then the
  // row is gone rather than named after another listing's source.
  const std::string source = items.Source();
  const std::optional<Item> item = items.At(row);
  Verdict checking;
  checking.kind = VerdictKind::kChecking;
  if (!item || !items.SetVerdict(row, item->link, checking)) {
    tally.EndCheck(VerdictKind::kUnchecked);
    return;
  }

  // While the marketplace asks this check to wait, the run starts no other one.
  const auto pause = [&tally, &http](std::chrono::milliseconds wait, bool throttled) {
    if (throttled) {
      tally.HoldStarts(CheckTally::Clock::now() + wait);
    }
    http.Pause(wait);
  };
  Verdict verdict = CheckItem(http, *item, pause);
  // A check cut off by the client's stop is no verdict: its row is due again, nothing is kept.
  if (verdict.kind == VerdictKind::kFailed && verdict.failure &&
      verdict.failure->kind == Failure::Kind::kCancelled) {
    items.SetVerdict(row, item->link, Verdict{});
    tally.EndCheck(VerdictKind::kUnchecked);
    return;
  }
  // Before the list shows it: a verdict seen is a verdict kept.
  if (recorder != nullptr) {
    verdict.before = single != nullptr
                         ? recorder->RecordSingle(source.empty() ? "-" : source, *item, verdict)
                         : recorder->Record(*item, verdict);
  }
  const bool shown = items.SetVerdict(row, item->link, verdict);
  tally.EndCheck(shown ? verdict.kind : VerdictKind::kUnchecked);
  if (single != nullptr && *single) {
    (*single)(*item, verdict);
  }
}

}  // namespace quorvane
