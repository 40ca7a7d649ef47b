#include "check/tick_demoted_rows.h"

#include "check/row_status.h"

namespace quorvane {

void TickDemotedRows(AppContext& context) {
  ItemTable& table = context.window.Table();
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    table.SetTicked(row, table.GetCell(row, kColumnStatus) == kStatusDemoted.gbk());
  }
}

}  // namespace quorvane
