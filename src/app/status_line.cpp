/*
 * Builds the status panel's text: the other variants turn their UTF-8 parts into GBK and end in
 * the plain StatusLine, which adds the local time.
 */
#include "app/status_line.h"

#include <cstdio>

#include "text/gbk_codec.h"

namespace quorvane {

std::string TimeText(const std::tm& local_time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local_time.tm_hour, local_time.tm_min,
                local_time.tm_sec);
  return text;
}

void StatusLine(StatusView& window, std::string_view message) {
  const std::time_t now = std::time(nullptr);
  // localtime_r fills this call's own struct; localtime's shared one could be overwritten by
  // another thread's call.
  std::tm local{};
  localtime_r(&now, &local);
  std::string line = "[" + TimeText(local) + "] ";
  line.append(message);
  window.SetStatusText(line);
}

void ShowStatus(StatusView& window, std::string_view line) {
  StatusLine(window, Utf8ToGbk(line));
}

void StatusLine(StatusView& window, const FramedText& frame, std::string_view text) {
  StatusLine(window, Utf8ToGbk(frame.before) + std::string(text) + Utf8ToGbk(frame.after));
}

}  // namespace quorvane
