#pragma once

#include <filesystem>

namespace quorvane {

// $XDG_DATA_HOME/quorvane/history.sqlite3 (~/.local/share when XDG_DATA_HOME is unset or not
// absolute); the quorvane directory is made, mode 0700, when missing.
std::filesystem::path DefaultHistoryPath();

}  // namespace quorvane
