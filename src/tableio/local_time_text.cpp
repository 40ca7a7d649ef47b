#include "tableio/local_time_text.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quorvane {

namespace {

std::tm LocalTime(std::chrono::sys_seconds time) {
  const std::time_t seconds = static_cast<std::time_t>(time.time_since_epoch().count());
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

std::string Formatted(const std::tm& local, const char* format) {
  char text[40];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// "+08:00": the local time read as if it were UTC, less the time itself. Not strftime's %z,
// which gives the zone's name instead on Windows.
std::string UtcOffset(std::chrono::sys_seconds time, const std::tm& local) {
  using namespace std::chrono;
  const sys_seconds as_utc =
      sys_days(year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday) +
      hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
  const long offset = static_cast<long>(duration_cast<minutes>(as_utc - time).count());
  char text[32];
  std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                std::labs(offset) % 60);
  return text;
}

}  // namespace

std::string LocalTimeText(std::chrono::sys_seconds time) {
  return Formatted(LocalTime(time), "%Y-%m-%d %H:%M:%S");
}

std::string LocalTimeIso8601(std::chrono::sys_seconds time) {
  const std::tm local = LocalTime(time);
  return Formatted(local, "%Y-%m-%dT%H:%M:%S") + UtcOffset(time, local);
}

}  // namespace quorvane
