#pragma once

#include <string_view>

#include "app/status_view.h"
#include "outcome/result.h"

namespace quorvane {

// Says in the status line that a write to ok.ini did not happen, so that a setting the user
// believes kept never goes unnoticed: `what` (GBK, the message's start, ending in "：") followed
// by the file and why. Gives whether the write happened.
bool SaidIfNotWritten(StatusView& window, std::string_view what, const Status& written);

}  // namespace quorvane
