#pragma once

#include <cstdint>
#include <functional>

#include "check/check_tally.h"
#include "items/item_list.h"
#include "items/verdict_recorder.h"
#include "net/http_client.h"

namespace quorvane {

// Called with the item and its verdict once a single query's verdict is in the list.
using SingleQueryDone = std::function<void(const Item& item, const Verdict& verdict)>;

// Checks the item in the row of 1-based `row_number` of `items` against the marketplace search
// and writes the verdict into the list (kChecking first, then the verdict of CheckItem), counting
// it in `tally`, whose BeginCheck the caller has made for it (so that a run pacing on the tally
// never misses a check that has not got going yet); the check's end is counted only after the
// verdict is in the list. Blocks until the check is over; callable on any thread. `recorder`
// (none: nothing is recorded) is handed the verdict before the list shows it: as one of the run's
// checks, or, when `single` is given, as a single query of its own under the list's source, and
// `single` is told the verdict once it is in the list.
//
// Rows are addressed by number and a listing may refill the list meanwhile: a row that does not
// exist when the check begins is not searched, and a verdict whose row has meanwhile got another
// link is dropped. Neither is written or counted, so a refilled row keeps the verdict its listing
// gave it and the next run checks it. A check cut off because the client stops is neither
// recorded nor counted: its row goes back to unchecked, due for the next run.
void CheckRaisedRow(HttpClient& http, ItemList& items, CheckTally& tally, VerdictRecorder* recorder,
                    std::int32_t row_number, const SingleQueryDone* single = nullptr);

}  // namespace quorvane
