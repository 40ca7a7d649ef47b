#pragma once

#include <string>
#include <vector>

#include "history/run_tally.h"

namespace quorvane {

// The demotion rate of `tallies` (oldest first) over time as an inline SVG image: one point per
// run that has a rate, placed by its start, joined by a line, each with a tooltip giving its
// time and rate; the axis goes from 0 % to 100 %. Runs without a rate are left out.
std::string RateChartSvg(const std::vector<RunTally>& tallies);

}  // namespace quorvane
