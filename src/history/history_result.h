#pragma once

#include "outcome/history_error.h"
#include "outcome/result.h"

namespace quorvane {

// The history never throws at its callers; its failures say which file and why.
template <typename T>
using HistoryResult = Result<T, HistoryError>;
using HistoryStatus = StatusOf<HistoryError>;

}  // namespace quorvane
