#pragma once

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// Makes `statement` ready for a new use: the outcome of its last step is not ours to report
// again, so reset's own code is ignored.
inline void Rewind(SQLite::Statement& statement) {
  statement.tryReset();
  statement.clearBindings();
}

// GBK bytes as a BLOB (an empty text too, never NULL), so that SQLite never reads them as UTF-8.
inline void BindBytes(SQLite::Statement& statement, int index, std::string_view bytes) {
  statement.bind(index, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()));
}

inline void BindOptional(SQLite::Statement& statement, int index, std::optional<int> value) {
  if (value) {
    statement.bind(index, *value);
  } else {
    statement.bind(index);
  }
}

// Times are stored as whole seconds since 1970 (UTC).
inline std::int64_t UnixSeconds(std::chrono::sys_seconds time) {
  return time.time_since_epoch().count();
}

inline std::chrono::sys_seconds TimeColumn(const SQLite::Column& column) {
  return std::chrono::sys_seconds(std::chrono::seconds(column.getInt64()));
}

}  // namespace quorvane
