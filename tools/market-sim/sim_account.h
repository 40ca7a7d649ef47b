#pragma once

#include <string>

namespace quorvane::sim {

struct SimAccount {
  std::string name;  // GBK
  std::string password;
};

}  // namespace quorvane::sim
