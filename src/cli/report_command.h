#pragma once

#include "cli/cli_options.h"

namespace quorvane {

// quorvane-cli report --html FILE: the history's latest run as one HTML page (HtmlReport).
int RunReport(const CliOptions& options);

}  // namespace quorvane
