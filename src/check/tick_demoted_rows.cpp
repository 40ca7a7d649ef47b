#include "check/tick_demoted_rows.h"

namespace quorvane {

void TickDemotedRows(Session& context) {
  context.items.TickEach(
      [](const Item& item) { return item.verdict.kind == VerdictKind::kDemoted; });
}

}  // namespace quorvane
