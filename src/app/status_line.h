#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "app/status_view.h"
#include "texts/run_texts.h"

namespace quorvane {

// "HH:MM:SS" of a local time, each part two digits.
std::string TimeText(const std::tm& local_time);

// Shows "[" + TimeText(now) + "] " + message (GBK) in the status panel; callable from any thread.
void StatusLine(StatusView& window, std::string_view message);
// The same for a line of the texts (UTF-8).
void ShowStatus(StatusView& window, std::string_view line);
// The same for a framed line of the texts around `text`, the marketplace's own bytes (GBK).
void StatusLine(StatusView& window, const FramedText& frame, std::string_view text);

}  // namespace quorvane
