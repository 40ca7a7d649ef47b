#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "app/window.h"

namespace quorvane {

// "HH:MM:SS" of a local time, each part two digits.
std::string TimeText(const std::tm& local_time);

// Shows "[" + TimeText(now) + "] " + message in the status panel; callable from any thread.
void StatusLine(Window& window, std::string_view message);

}  // namespace quorvane
