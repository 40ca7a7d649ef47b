#pragma once

#include <stdexcept>

namespace quorvane::sim {

// What is wrong with a fixture, naming the member (e.g. "items[3].price: not a text").
class FixtureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace quorvane::sim
