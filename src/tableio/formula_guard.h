#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Titles come from any shop. A spreadsheet runs a cell that begins with "=", "+", "-" or "@" as
// a formula (also after a tab or CR, which it drops first); a "'" before it makes the
// spreadsheet show the cell as text.

// The cell after a "'" when it begins like a formula, or with "'"s before such a beginning (so
// that reading can take exactly one "'" off any cell); else the cell as it is.
std::string GuardedCell(std::string_view cell);

// A cell read back: the "'" taken off that GuardedCell put before it.
std::string UnguardedCell(std::string cell);

}  // namespace quorvane
