#pragma once

#include <string>

namespace quorvane::sim {

struct HeaderField {
  std::string name;
  std::string value;
};

}  // namespace quorvane::sim
