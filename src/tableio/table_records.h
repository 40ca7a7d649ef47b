#pragma once

#include <string>
#include <vector>

#include "tableio/table_format.h"
#include "tableio/table_record.h"

namespace quorvane {

// The rows of the records: the first must hold the five headers in order, every other the five
// cells of a row. The "'" that guards a would-be formula is taken off each cell (UnguardedCell).
TableRead RowsFromRecords(const std::vector<TableRecord>& records);

}  // namespace quorvane
