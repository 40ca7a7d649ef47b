#include "cli/history_table.h"

#include <cstddef>

#include "tableio/local_time_text.h"
#include "tableio/verdict_text.h"
#include "text/gbk_codec.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

// A shop's titles, and then some: beyond this the titles kept are forgotten and kept anew.
constexpr std::size_t kTitlesKept = 32'768;

}  // namespace

std::vector<std::string> HistoryHeaders() {
  return {"时间", "来源", "宝贝ID", "宝贝标题", "价格", "状态", "排名", "失败原因"};
}

const std::vector<std::string>& HistoryRows::Row(const HistoryEntry& entry) {
  const VerdictRecord& verdict = entry.verdict;
  if (last_time_.second.empty() || last_time_.first != verdict.checked_at) {
    last_time_ = {verdict.checked_at, iso_times_ ? LocalTimeIso8601(verdict.checked_at)
                                                 : LocalTimeText(verdict.checked_at)};
  }
  if (last_source_.second.empty() || last_source_.first != entry.source) {
    last_source_ = {entry.source, GbkToUtf8(entry.source)};
  }
  cells_[0] = last_time_.second;
  cells_[1] = last_source_.second;
  cells_[2] = verdict.item;
  cells_[3] = TitleText(verdict.title);
  cells_[4] = GbkToUtf8(verdict.price);
  cells_[5] = VerdictText(verdict.kind);
  cells_[6] = SearchRankText(verdict.Rank());
  cells_[7] = RecordedFailureText(verdict.failure);
  return cells_;
}

const std::string& HistoryRows::TitleText(const std::string& gbk) {
  if (const auto kept = titles_.find(gbk); kept != titles_.end()) {
    return kept->second;
  }
  if (titles_.size() >= kTitlesKept) {
    titles_.clear();
  }
  return titles_.emplace(gbk, GbkToUtf8(gbk)).first->second;
}

}  // namespace quorvane
