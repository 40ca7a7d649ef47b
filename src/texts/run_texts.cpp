#include "texts/run_texts.h"

#include <cstdint>

#include "tableio/verdict_text.h"

namespace quorvane {
namespace {

std::int64_t DemotionRate(const RunSummary& summary) {
  const std::int64_t decided = std::int64_t{summary.normal} + summary.demoted;
  return decided == 0 ? 0 : std::int64_t{summary.demoted} * 100 / decided;
}

}  // namespace

std::string RunSummaryText(const RunSummary& summary) {
  const std::int64_t ms = summary.elapsed.count() < 0 ? 0 : summary.elapsed.count();
  const std::int64_t whole_seconds = ms / 1000;

  std::string text = "全部完成！正常：" + std::to_string(summary.normal);
  text += "，降权：" + std::to_string(summary.demoted);
  text += "，降权率：" + std::to_string(DemotionRate(summary)) + "%";
  if (summary.failed != 0) {
    text += "，失败：" + std::to_string(summary.failed);
  }
  text += "，用时：" + std::to_string(ms / 3600000) + "小时";
  text += std::to_string(whole_seconds / 60 % 60) + "分";
  text += std::to_string(whole_seconds % 60) + "秒...";
  return text;
}

std::string RunStopText(RunStop why) {
  return why == RunStop::kTooManyFailures ? "搜索连续失败，已停止查询..." : "";
}

std::string RunProgressText(int checked, int total) {
  return "查询进度：" + std::to_string(checked) + "/" + std::to_string(total);
}

std::string SingleVerdictText(const Verdict& verdict) {
  std::string text = "：" + std::string(VerdictText(verdict.kind));
  if (const std::string rank = SearchRankText(verdict.rank); !rank.empty()) {
    text += " " + rank;
  }
  return text;
}

FramedText SingleQueryFrame() {
  return {"正在查询：", "..."};
}

FramedText NoBrowserFrame() {
  return {"未能打开网页浏览器，请手动打开：", ""};
}

}  // namespace quorvane
