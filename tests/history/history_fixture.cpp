#include "history_fixture.h"

#include <stdexcept>

#include "texts/history_problem_text.h"

namespace quorvane::test {

std::chrono::sys_seconds Day(int day) {
  using namespace std::chrono;
  return sys_days(year(2026) / January / 1) + days(day) + hours(12);
}

VerdictRecord Verdict(const std::string& item, VerdictKind kind, int day) {
  VerdictRecord verdict;
  verdict.checked_at = Day(day);
  verdict.item = item;
  verdict.title = "\xD0\xC2\xBF\xEE\xC1\xAC\xD2\xC2\xC8\xB9 " + item;  // 新款连衣裙
  verdict.price = "128.00";
  verdict.kind = kind;
  if (kind == VerdictKind::kNormal) {
    verdict.page = 2;
    verdict.place = 5;
    verdict.pages_read = 2;
  } else if (kind == VerdictKind::kDemoted) {
    verdict.pages_read = 7;
  } else {
    verdict.failure = "page 3: no whole answer";
    verdict.pages_read = 2;
  }
  return verdict;
}

HistoryFixture::HistoryFixture() : path_(dir_.path() / "history.sqlite3") {
  auto opened = HistoryStore::Open(path_);
  if (!opened) {
    throw std::runtime_error(HistoryProblemText(opened.error()));
  }
  store_ = std::move(opened).value();
}

std::int64_t HistoryFixture::Run(const std::string& source, int day,
                                 std::span<const VerdictRecord> verdicts) {
  const auto run = store_->StartRun(source, Day(day));
  if (!run) {
    throw std::runtime_error(HistoryProblemText(run.error()));
  }
  for (const VerdictRecord& verdict : verdicts) {
    const auto recorded = store_->Record(run.value(), verdict);
    if (!recorded) {
      throw std::runtime_error(HistoryProblemText(recorded.error()));
    }
  }
  return run.value();
}

}  // namespace quorvane::test
