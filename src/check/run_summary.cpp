#include "check/run_summary.h"

#include <cstdint>

#include "text/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kAllDone{"全部完成！正常："};
inline const GbkLiteral kDemoted{"，降权："};
inline const GbkLiteral kRate{"，降权率："};
inline const GbkLiteral kFailed{"，失败："};
inline const GbkLiteral kElapsed{"，用时："};
inline const GbkLiteral kHours{"小时"};
inline const GbkLiteral kMinutes{"分"};
inline const GbkLiteral kSeconds{"秒..."};

std::int64_t DemotionRate(const CheckTally::Counts& counts) {
  const std::int64_t decided = std::int64_t{counts.normal} + counts.demoted;
  return decided == 0 ? 0 : std::int64_t{counts.demoted} * 100 / decided;
}

}  // namespace

std::string RunSummary(const CheckTally::Counts& counts, std::chrono::milliseconds elapsed) {
  const std::int64_t ms = elapsed.count() < 0 ? 0 : elapsed.count();
  const std::int64_t whole_seconds = ms / 1000;

  std::string summary = kAllDone.gbk();
  summary += std::to_string(counts.normal);
  summary += kDemoted.gbk();
  summary += std::to_string(counts.demoted);
  summary += kRate.gbk();
  summary += std::to_string(DemotionRate(counts));
  summary += "%";
  if (counts.failed != 0) {
    summary += kFailed.gbk();
    summary += std::to_string(counts.failed);
  }
  summary += kElapsed.gbk();
  summary += std::to_string(ms / 3600000);
  summary += kHours.gbk();
  summary += std::to_string(whole_seconds / 60 % 60);
  summary += kMinutes.gbk();
  summary += std::to_string(whole_seconds % 60);
  summary += kSeconds.gbk();
  return summary;
}

}  // namespace quorvane
