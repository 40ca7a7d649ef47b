#pragma once

#include <string_view>

namespace quorvane {

// The start of the line that says ok.ini did not take what the window writes when it opens; the
// file and why follow it.
std::string_view SettingsNotWrittenText();

}  // namespace quorvane
