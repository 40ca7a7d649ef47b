#include "cli/report_command.h"

#include <cstdio>
#include <cstring>

#include "cli/exit_status.h"
#include "cli/html_report.h"
#include "cli/opened_history.h"
#include "cli/output_file.h"

namespace quorvane {
namespace {

// Each item's last verdict in the run, in the order the run first checked it.
std::vector<HistoryEntry> LastOfEachItem(std::vector<HistoryEntry> verdicts) {
  std::vector<HistoryEntry> last;
  std::map<std::string, std::size_t> at;
  for (HistoryEntry& entry : verdicts) {
    const auto [found, added] = at.emplace(entry.verdict.item, last.size());
    if (added) {
      last.push_back(std::move(entry));
    } else {
      last[found->second] = std::move(entry);
    }
  }
  return last;
}

// The report's content, or the history's failure.
HistoryResult<ReportContent> Content(HistoryStore& store, HistoryRun run) {
  ReportContent content;
  auto verdicts = store.RunVerdicts(run.id);
  if (!verdicts) {
    return verdicts.error();
  }
  content.verdicts = LastOfEachItem(std::move(verdicts).value());
  auto changes = store.RunChanges(run.id);
  if (!changes) {
    return changes.error();
  }
  for (StandingChange& change : changes.value()) {
    content.changes.emplace(change.item, std::move(change));
  }
  std::vector<std::string> items;
  for (const HistoryEntry& entry : content.verdicts) {
    items.push_back(entry.verdict.item);
  }
  auto before = store.LatestVerdicts(items, run.id);
  if (!before) {
    return before.error();
  }
  content.before = std::move(before).value();
  auto tallies = store.RunTallies(run.source, std::chrono::sys_seconds{});
  if (!tallies) {
    return tallies.error();
  }
  content.tallies = std::move(tallies).value();
  content.run = std::move(run);
  return content;
}

}  // namespace

int WriteLatestReport(HistoryStore& store, const std::string& file) {
  if (const auto& damage = store.damage()) {
    // A report of a damaged history could show changes that never happened.
    return HistoryFailed(*damage);
  }
  const auto latest = store.LatestRun();
  if (!latest) {
    return HistoryFailed(latest.error());
  }
  if (!latest.value()) {
    std::fprintf(stderr, "quorvane-cli: 历史记录中还没有任何一次查询，所以没有可以写出的报告\n");
    return kExitFailed;
  }
  const auto content = Content(store, *latest.value());
  if (!content) {
    return HistoryFailed(content.error());
  }
  const OutputFailure failure = WriteOutputFile(file, HtmlReport(content.value()));
  if (failure.error != 0) {
    std::fprintf(stderr, "quorvane-cli: 无法把报告写到 %s：%s%s\n",
                 file == kStandardOutputName ? "标准输出" : file.c_str(),
                 std::strerror(failure.error), failure.kept.c_str());
    return kExitFailed;
  }
  return kExitDone;
}

int RunReport(const CliOptions& options) {
  if (const int error = WhyOutputNotWritable(*options.html); error != 0) {
    std::fprintf(stderr, "quorvane-cli: 无法把报告写到 %s：%s\n", options.html->c_str(),
                 std::strerror(error));
    return kExitUsage;
  }
  const auto store = OpenedHistory();
  if (!store) {
    return kExitFailed;
  }
  return WriteLatestReport(**store, *options.html);
}

}  // namespace quorvane
