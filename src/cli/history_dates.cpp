#include "cli/history_dates.h"

#include <algorithm>
#include <ctime>

namespace quorvane {

std::optional<std::chrono::sys_seconds> StartOfLocalDay(std::string_view date) {
  const bool shaped = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                      std::all_of(date.begin(), date.end(),
                                  [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
  if (!shaped) {
    return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t length) {
    return std::stoi(std::string(date.substr(at, length)));
  };
  const std::chrono::year_month_day day{std::chrono::year(number(0, 4)),
                                        std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                        std::chrono::day(static_cast<unsigned>(number(8, 2)))};
  if (!day.ok()) {
    return std::nullopt;
  }
  std::tm local{};
  local.tm_year = static_cast<int>(day.year()) - 1900;
  local.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
  local.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
  local.tm_isdst = -1;
  const std::time_t start = std::mktime(&local);
  if (start == static_cast<std::time_t>(-1)) {
    return std::nullopt;
  }
  return std::chrono::sys_seconds(std::chrono::seconds(start));
}

}  // namespace quorvane
