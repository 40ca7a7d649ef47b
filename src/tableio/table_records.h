#pragma once

#include <string>
#include <vector>

#include "tableio/table_format.h"

namespace quorvane {

// One line of a tab- or comma-separated table, as its reader split it: the fields in UTF-8 and
// the line of the file where it began.
struct TableRecord {
  int line = 0;
  std::vector<std::string> fields;
};

// The rows of the records: the first must hold the five headers in order, every other the five
// cells of a row. The "'" that guards a would-be formula is taken off each cell (UnguardedCell).
TableRead RowsFromRecords(const std::vector<TableRecord>& records);

}  // namespace quorvane
