#pragma once

#include <string>
#include <string_view>

#include "check/run_summary.h"
#include "items/verdict.h"

namespace quorvane {

// The status line that ends a query run, e.g.
// "全部完成！正常：30，降权：10，降权率：25%，用时：0小时2分5秒...". The rate is a whole percentage
// of the normal and demoted checks, fraction dropped, 0 when there were none; failed checks stay
// out of it and are named ("，失败：" + count, before "，用时：") only when there were any. Hours
// are not reduced to a day; a negative elapsed time reads as 0.
std::string RunSummaryText(const RunSummary& summary);

// The line a run says when it starts no further check: "搜索连续失败，已停止查询..." after ten
// failures in a row; empty when the run has nothing to say (it ran out of rows, or the program is
// closing).
std::string RunStopText(RunStop why);

// "查询进度：N/M", the terminal's line below the status lines while a run has N of its M rows
// checked.
std::string RunProgressText(int checked, int total);

// What follows a single query's title once its verdict is in the list: "：" and the verdict's
// status text, then its rank when the search showed the item ("：状态正常 第2页第5位").
std::string SingleVerdictText(const Verdict& verdict);

// A line around a text of the marketplace's (a title, an address), which the status line shows
// with the very bytes it came with: `before` + text + `after`.
struct FramedText {
  std::string_view before;
  std::string_view after;
};

// "正在查询：<title>..." as a single query of `title` begins.
FramedText SingleQueryFrame();

// "未能打开网页浏览器，请手动打开：<address>" when no browser took the search's address.
FramedText NoBrowserFrame();

}  // namespace quorvane
