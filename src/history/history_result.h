#pragma once

#include <utility>
#include <variant>

#include "history/history_error.h"

namespace quorvane {

// Either the value asked for or the reason there is none; the history never throws at its
// callers. HistoryResult<std::monostate> is the outcome of a write that gives nothing back.
template <typename T>
class HistoryResult {
 public:
  HistoryResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  HistoryResult(HistoryError error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  // By value, so that `for (auto& x : Query().value())` holds what it walks over.
  T value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const HistoryError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, HistoryError> state_;
};

using HistoryStatus = HistoryResult<std::monostate>;

}  // namespace quorvane
