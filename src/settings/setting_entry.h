#pragma once

#include <string_view>

namespace quorvane {

// One key and the value to write under it.
struct SettingEntry {
  std::string_view key;
  std::string_view value;
};

}  // namespace quorvane
