#pragma once

#include <string>
#include <string_view>

#include "check/run_summary.h"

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
