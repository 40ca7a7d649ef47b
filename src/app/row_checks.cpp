#include "app/row_checks.h"

#include <utility>

namespace quorvane {

void CheckListRow(Session& context, std::int32_t row_number) {
  context.tally.BeginCheck();
  CheckRaisedRow(context.http, context.items, context.tally, context.recorder, row_number);
}

void StartSingleCheck(Session& context, std::int32_t row_number, SingleQueryDone done) {
  context.tally.BeginCheck();
  context.workers.Start([&context, row_number, done = std::move(done)] {
    CheckRaisedRow(context.http, context.items, context.tally, context.recorder, row_number, &done);
  });
}

}  // namespace quorvane
