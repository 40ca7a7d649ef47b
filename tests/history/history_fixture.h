#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "history/history_store.h"
#include "temp_dir.h"

namespace quorvane::test {

// Day `day` of a year of daily runs, at noon UTC.
std::chrono::sys_seconds Day(int day);

// A verdict of `item` on `day` as a check would give it: found on page 2, place 5, when normal;
// seven pages read and not found, when demoted; a failure on the third page, when failed.
VerdictRecord Verdict(const std::string& item, VerdictKind kind, int day);

// A history in a temporary directory.
class HistoryFixture {
 public:
  HistoryFixture();

  const std::filesystem::path& path() const { return path_; }
  HistoryStore& store() { return *store_; }
  // A new run of `source` started on `day` that recorded `verdicts`.
  std::int64_t Run(const std::string& source, int day, std::span<const VerdictRecord> verdicts);

 private:
  TempDir dir_;
  std::filesystem::path path_;
  std::unique_ptr<HistoryStore> store_;
};

}  // namespace quorvane::test
