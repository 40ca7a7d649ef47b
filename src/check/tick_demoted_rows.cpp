#include "check/tick_demoted_rows.h"

namespace quorvane {

void TickDemotedRows(ItemList& items) {
  items.TickEach(
      // A row delisted or deleted already is done with, whatever its verdict.
      [](const Item& item) {
        return item.verdict.kind == VerdictKind::kDemoted &&
               item.done.kind == ItemDone::Kind::kNothing;
      });
}

}  // namespace quorvane
