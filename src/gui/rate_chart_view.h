#pragma once

#include <QChartView>
#include <vector>

#include "history/run_tally.h"

namespace quorvane {

// The demotion rate of a shop's runs over time (oldest first), one point per run that has a
// rate, on a time axis and a 0–100 % axis.
class RateChartView : public QChartView {
 public:
  explicit RateChartView(const std::vector<RunTally>& tallies, QWidget* parent = nullptr);
};

}  // namespace quorvane
