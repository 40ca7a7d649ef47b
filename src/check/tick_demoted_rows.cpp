#include "check/tick_demoted_rows.h"

#include "check/row_status.h"

namespace quorvane {

void TickDemotedRows(AppContext& context) {
  ItemTable& table = context.window.Table();
  const int rows = table.RowCount();
  for (int index = 0; index < rows; ++index) {
    table.SetTicked(index, table.GetCell(index, kColumnStatus) == kStatusDemoted.gbk());
  }
}

}  // namespace quorvane
