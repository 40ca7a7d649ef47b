#include "cli/history_table.h"

#include "check/verdict_texts.h"
#include "cli/history_dates.h"
#include "text/gbk_codec.h"

namespace quorvane {

TextTable HistoryTable(const std::vector<HistoryEntry>& entries) {
  TextTable table{{"时间", "来源", "宝贝ID", "宝贝标题", "价格", "状态", "排名", "失败原因"}, {}};
  for (const HistoryEntry& entry : entries) {
    const VerdictRecord& verdict = entry.verdict;
    const std::string rank =
        verdict.page ? SearchRankText({*verdict.page, verdict.place.value_or(0)}) : "";
    table.rows.push_back({LocalTimeText(verdict.checked_at), GbkToUtf8(entry.source), verdict.item,
                          GbkToUtf8(verdict.title), GbkToUtf8(verdict.price),
                          GbkToUtf8(VerdictStatusText(verdict.kind)), GbkToUtf8(rank),
                          GbkToUtf8(verdict.failure)});
  }
  return table;
}

}  // namespace quorvane
