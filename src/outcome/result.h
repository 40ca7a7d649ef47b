#pragma once

#include <utility>
#include <variant>

#include "outcome/failure.h"

namespace quorvane {

// Either the value asked for or why there is none; the core never throws at its callers and
// never hands back an empty value in place of a failure. Status is the outcome of a call that
// gives nothing back.
template <typename T, typename E = Failure>
class Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  // By value, so that `for (auto& x : Query().value())` holds what it walks over.
  T value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

template <typename E = Failure>
using StatusOf = Result<std::monostate, E>;
using Status = StatusOf<>;

}  // namespace quorvane
