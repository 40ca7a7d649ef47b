#pragma once

#include <map>
#include <string>
#include <vector>

#include "history/history_entry.h"
#include "history/history_run.h"
#include "history/run_tally.h"
#include "history/standing_change.h"

namespace quorvane {

// What the report shows of one run, as the history gave it (GBK texts).
struct ReportContent {
  HistoryRun run;
  std::vector<HistoryEntry> verdicts;  // each item's last verdict in the run, in the run's order
  std::map<std::string, StandingChange> changes;  // by item number
  std::map<std::string, HistoryEntry> before;     // each item's previous verdict, by item number
  std::vector<RunTally> tallies;                  // the source's runs, oldest first
};

// One self-contained HTML page (UTF-8, its style and chart inline, nothing fetched): the run's
// source, time and counts, the demotion rate of the source's runs over time as an SVG chart,
// and the run's list, where a row whose standing changed is marked "newly-demoted" or
// "back-to-normal" and coloured.
std::string HtmlReport(const ReportContent& content);

}  // namespace quorvane
