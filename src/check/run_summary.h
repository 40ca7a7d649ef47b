#pragma once

#include <chrono>
#include <string>

#include "app/check_tally.h"

namespace quorvane {

// The status line that ends a query run, GBK, e.g.
// "全部完成！正常：30，降权：10，降权率：25%，用时：0小时2分5秒...". The rate is a whole percentage
// of the normal and demoted checks, fraction dropped, 0 when there were none; failed checks stay
// out of it and are named ("，失败：" + count, before "，用时：") only when there were any. Hours
// are not reduced to a day; a negative elapsed time reads as 0.
std::string RunSummary(const CheckTally::Counts& counts, std::chrono::milliseconds elapsed);

}  // namespace quorvane
