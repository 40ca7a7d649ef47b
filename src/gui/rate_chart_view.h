#pragma once

#include <QWidget>
#include <vector>

#include "history/run_tally.h"

namespace quorvane {

// The demotion rate of a shop's runs over time, one entry per run that has a rate, each run
// named as RunAxisLabels names it; the widget's object name is "降权率". Where Qt Charts is
// built: a chart (a QChartView, oldest run first) on an axis naming the runs and a 0–100 % axis,
// a line through them all (series 0), the points of complete runs filled (series 1), those of
// runs that ended early hollow (series 2). Where it is not (the Windows build): the same runs and
// rates as a table, newest run first, each run marked complete or ended early.
QWidget* NewRateChartView(const std::vector<RunTally>& tallies, QWidget* parent);

}  // namespace quorvane
