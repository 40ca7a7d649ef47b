#pragma once

#include <string>
#include <vector>

namespace quorvane {

// One line of a tab- or comma-separated table, as its reader split it: the fields in UTF-8 and
// the line of the file where it began.
struct TableRecord {
  int line = 0;
  std::vector<std::string> fields;
};

}  // namespace quorvane
