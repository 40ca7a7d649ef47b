#include "tableio/local_time_text.h"

#include <ctime>

namespace quorvane {

std::string LocalTimeText(std::chrono::sys_seconds time) {
  const std::time_t seconds = static_cast<std::time_t>(time.time_since_epoch().count());
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace quorvane
