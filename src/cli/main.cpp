#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/check_history.h"
#include "cli/cli_session.h"
#include "cli/exit_status.h"
#include "cli/hidden_arguments.h"
#include "cli/history_command.h"
#include "cli/item_command.h"
#include "cli/list_command.h"
#include "cli/parsed_command_line.h"
#include "cli/report_command.h"
#include "cli/session_command.h"
#include "cli/terminal_process.h"
#include "cli/watch_command.h"
#include "net/market_hosts.h"
#include "settings/disable_core_dumps.h"

namespace {

int RunCommand(quorvane::CliSession& session, const quorvane::CheckHistory& history,
               const quorvane::CliOptions& options) {
  using namespace quorvane;
  switch (options.command) {
    case CliCommand::kList:
      return RunList(session, options);
    case CliCommand::kCheck:
      return RunCheck(session, options, history);
    case CliCommand::kDelist:
    case CliCommand::kDelete:
      break;
    case CliCommand::kSession:
      return RunSessionCommand(session.vault);
    case CliCommand::kHistory:
      return RunHistory(options);
    case CliCommand::kReport:
      return RunReport(options);
    case CliCommand::kWatch:
      return RunWatch(session, options, history.store.get());
  }
  return RunItemCommand(session, options);
}

int Run(const quorvane::CliOptions& options) {
  using namespace quorvane;
  const bool checks =
      options.command == CliCommand::kCheck ||
      (options.command == CliCommand::kWatch && options.watch.action == WatchAction::kRun);
  const CheckHistory history = checks ? OpenCheckHistory() : CheckHistory{};
  CliSession session(MarketHostsFromEnvironment());
  session.context.recorder = history.recorder.get();
  const int status = RunCommand(session, history, options);
  return status == kExitDone && session.account_not_remembered ? kExitFailed : status;
}

// What a command wrote to standard output without looking (the help, the version) is flushed
// here: a byte that did not arrive fails the command. Writes that failed before were said and
// their error cleared by whoever made them.
int StandardOutputChecked(int status) {
  errno = 0;
  std::cout.flush();
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::cout.good()) {
    return status;
  }
  const int error = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "quorvane-cli: 无法写入标准输出：%s\n", std::strerror(error));
  return quorvane::kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  quorvane::DisableCoreDumps();
  quorvane::PrepareTerminalProcess();
  std::vector<std::string> words = quorvane::CommandLineWords(argc, argv);
  std::vector<char*> word_pointers;
  for (std::string& word : words) {
    word_pointers.push_back(word.data());
  }
  word_pointers.push_back(nullptr);
  const quorvane::ParsedCommandLine parsed =
      quorvane::ParseCommandLine(static_cast<int>(words.size()), word_pointers.data());
  // From the process's own command line, which the system shows others.
  quorvane::HideSecretArguments(argc, argv);
  const int status = parsed.options ? Run(*parsed.options) : parsed.exit_status;
  return StandardOutputChecked(status);
}
