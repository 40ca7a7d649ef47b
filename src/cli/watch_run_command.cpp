#include "cli/watch_run_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/query_run_start.h"
#include "cli/exit_status.h"
#include "cli/list_command.h"
#include "cli/report_command.h"
#include "cli/terminal_text.h"
#include "cli/watch_failure_text.h"
#include "cli/watch_message_lines.h"
#include "tableio/local_time_text.h"
#include "text/gbk_codec.h"
#include "texts/failure_text.h"
#include "watch/deliver_all.h"
#include "watch/notify_target.h"
#include "watch/target_notifier.h"
#include "watch/watch_file.h"

namespace quorvane {
namespace {

// How many lines of undelivered messages a target keeps, the newest: a target that stays
// unreachable for months must not grow the watch's file without end.
constexpr std::size_t kMostUndeliveredLines = 500;

// How far back an item's history is read for its rank before.
constexpr int kHistoryLookBack = 20;

// What a run has to tell.
struct Findings {
  std::vector<std::string> lines;
  int changes = 0;
  int failed_searches = 0;
  bool could_not_finish = false;
};

void Say(const std::string& line) {
  WriteShown(stderr, "quorvane-cli: " + line + "\n");
}

std::string SourceShown(const Watch& watch) {
  return watch.seller_centre ? "卖家中心" : watch.shop;
}

CliOptions ListingOptions(const Watch& watch) {
  CliOptions options;
  options.command = CliCommand::kCheck;
  if (watch.seller_centre) {
    options.seller_centre = true;
  } else {
    options.shop = watch.shop;
  }
  return options;
}

// QUORVANE_WATCH_RETRY_SECONDS when it holds a number of seconds (up to six digits), else a
// minute.
std::chrono::milliseconds RetryDelay() {
  const char* variable = std::getenv("QUORVANE_WATCH_RETRY_SECONDS");
  const std::string_view seconds = variable != nullptr ? variable : "";
  if (seconds.empty() || seconds.size() > 6 ||
      !std::ranges::all_of(seconds, [](char c) { return c >= '0' && c <= '9'; })) {
    return kRetryDelay;
  }
  return std::chrono::seconds(std::atoi(variable));
}

// Where the search showed the item at its last normal verdict before this run.
std::optional<SearchRank> RankBefore(HistoryStore* history, const Item& item,
                                     std::optional<std::int64_t> run) {
  if (history == nullptr || item.verdict.before.standing != VerdictKind::kNormal) {
    return std::nullopt;
  }
  const auto entries = history->ItemHistory(item.market_number, kHistoryLookBack);
  if (!entries) {
    return std::nullopt;
  }
  for (const HistoryEntry& entry : entries.value()) {
    if (entry.run != run && IsStanding(entry.verdict.kind)) {
      return entry.verdict.Rank();
    }
  }
  return std::nullopt;
}

void AddCheckFindings(const std::vector<Item>& items, HistoryStore* history, Findings& findings) {
  std::optional<std::int64_t> run;
  if (history != nullptr) {
    if (const auto latest = history->LatestRun(); latest && latest.value()) {
      run = latest.value()->id;
    }
  }
  std::string first_failure;
  for (const Item& item : items) {
    if (item.verdict.kind == VerdictKind::kFailed) {
      ++findings.failed_searches;
      if (first_failure.empty() && item.verdict.failure) {
        first_failure = FailureText(*item.verdict.failure, AskedPage::kSearch);
      }
    }
    if (!ChangedStanding(item.verdict)) {
      continue;
    }
    ++findings.changes;
    findings.lines.push_back(
        ChangeLine({GbkToUtf8(item.title), GbkToUtf8(item.price), item.verdict.kind,
                    RankBefore(history, item, run), item.verdict.rank}));
  }
  if (findings.failed_searches > 0) {
    findings.lines.push_back(std::to_string(findings.failed_searches) + " 个宝贝查询失败" +
                             (first_failure.empty() ? "" : "（" + first_failure + "）") +
                             "，未能判断其状态，下次查询时再查");
  }
}

// A status line as the message tells it: without the "[08:00:01] " the status bar puts first.
std::string WithoutTimePrefix(const std::string& status) {
  const std::size_t end = status.find("] ");
  return status.starts_with('[') && end != std::string::npos && end < 12 ? status.substr(end + 2)
                                                                         : status;
}

// Lists and checks the watch's shop, as `check` does; what was found goes into `findings`.
void CheckShop(CliSession& session, const Watch& watch, HistoryStore* history, Findings& findings) {
  const CliOptions listing = ListingOptions(watch);
  const auto could_not = [&](const std::string& what) {
    const std::string status = WithoutTimePrefix(session.console.LastStatus());
    findings.could_not_finish = true;
    findings.lines.push_back(what + (status.empty() ? "" : "：" + status));
  };
  if (LogInForListing(session, listing) != kExitDone) {
    could_not("查询未能完成：未能以卖家身份登陆（没有记住的会话或密码，或登陆被拒），请重新登陆");
    return;
  }
  if (ListItems(session, listing) != kExitDone) {
    could_not("查询未能完成：未能列出全部宝贝");
    return;
  }
  StartQueryRun(session.context);
  session.context.workers.WaitUntilIdle();
  if (history == nullptr) {
    findings.could_not_finish = true;
    findings.lines.push_back("历史记录无法打开，未能与上次查询比较");
    return;
  }
  AddCheckFindings(session.context.items.Snapshot(), history, findings);
}

std::string Title(const Watch& watch, const Findings& findings) {
  const std::string source = SourceShown(watch);
  if (findings.could_not_finish) {
    return "Quorvane：" + source + " 的查询未能完成";
  }
  if (findings.changes > 0) {
    return "Quorvane：" + source + " 有 " + std::to_string(findings.changes) + " 个宝贝状态变化";
  }
  if (findings.failed_searches > 0) {
    return "Quorvane：" + source + " 有 " + std::to_string(findings.failed_searches) +
           " 个宝贝查询失败";
  }
  return "Quorvane：" + source + " 上次未送达的通知";
}

// The target's message: this run's lines, then what earlier messages did not bring it.
WatchMessage MessageFor(const NotifyTarget& target, const WatchMessage& base) {
  WatchMessage message = base;
  if (!target.undelivered.empty()) {
    message.lines.push_back("以前未送达的通知：");
    message.lines.insert(message.lines.end(), target.undelivered.begin(), target.undelivered.end());
  }
  return message;
}

// What the target keeps after its message did not reach it: the message's lines under the time
// of the run, the newest kept when there are too many.
std::vector<std::string> KeptUndelivered(const WatchMessage& base, const NotifyTarget& target,
                                         std::chrono::sys_seconds ran_at) {
  std::vector<std::string> kept = {LocalTimeText(ran_at) + " 的查询：" + base.title};
  kept.insert(kept.end(), base.lines.begin(), base.lines.end());
  kept.insert(kept.end(), target.undelivered.begin(), target.undelivered.end());
  if (kept.size() > kMostUndeliveredLines) {
    kept.resize(kMostUndeliveredLines);
  }
  return kept;
}

// Delivers to every target that has something to be told; false when one could not be reached.
bool Deliver(CliSession& session, Watch& watch, const std::filesystem::path& file,
             const WatchMessage& base, std::chrono::sys_seconds ran_at) {
  std::vector<std::unique_ptr<Notifier>> owned;
  std::vector<Notifier*> notifiers;
  std::vector<WatchMessage> messages;
  std::vector<NotifyTarget*> targets;
  for (NotifyTarget& target : watch.targets) {
    if (base.lines.empty() && target.undelivered.empty()) {
      continue;
    }
    owned.push_back(TargetNotifier(watch, target));
    notifiers.push_back(owned.back().get());
    messages.push_back(MessageFor(target, base));
    targets.push_back(&target);
  }
  if (notifiers.empty()) {
    return true;
  }
  const std::vector<std::optional<Failure>> outcomes =
      DeliverAll(notifiers, messages, RetryDelay());
  bool all = true;
  bool kept_changed = false;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    NotifyTarget& target = *targets[i];
    if (outcomes[i]) {
      all = false;
      Say("通知两次都未能送达 " + TargetShown(target) + "：" + WatchFailureText(*outcomes[i]) +
          "；下次运行时的通知会补上这次的内容");
      target.undelivered = KeptUndelivered(base, target, ran_at);
      kept_changed = true;
    } else {
      Say("通知已送达 " + TargetShown(target));
      kept_changed = kept_changed || !target.undelivered.empty();
      target.undelivered.clear();
    }
  }
  if (!kept_changed) {
    return all;
  }
  if (const Status saved = SaveWatch(file, watch, session.vault); !saved) {
    Say("未能保存未送达的通知，下次运行时无法补发：" + WatchFailureText(saved.error()));
  }
  return all;
}

}  // namespace

int RunWatchJob(CliSession& session, const std::string& name, HistoryStore* history) {
  const std::filesystem::path dir = session.settings.Path().parent_path();
  const std::filesystem::path file = WatchFilePath(dir, name);
  Result<Watch> loaded = LoadWatch(file, session.vault);
  if (!loaded) {
    Say("无法运行定时查询：" + WatchFailureText(loaded.error()));
    return kExitFailed;
  }
  Watch watch = std::move(loaded).value();
  const auto ran_at = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  Findings findings;
  CheckShop(session, watch, history, findings);

  WatchMessage base{Title(watch, findings), findings.lines, ""};
  const std::filesystem::path report = dir / (name + ".html");
  if (history != nullptr && !findings.could_not_finish &&
      WriteLatestReport(*history, report.string()) == kExitDone) {
    base.report = report.string();
  }
  if (!Deliver(session, watch, file, base, ran_at)) {
    return kExitUndelivered;
  }
  if (findings.could_not_finish) {
    return kExitFailed;
  }
  return findings.failed_searches > 0 ? kExitChecksFailed : kExitDone;
}

}  // namespace quorvane
