#include "cli/history_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "cli/exit_status.h"
#include "cli/history_table.h"
#include "cli/opened_history.h"
#include "cli/terminal_text.h"
#include "cli/text_table.h"

namespace quorvane {
namespace {

constexpr std::size_t kOutputPieceBytes = 64 * 1024;

// What the last failed write set, or EIO when it set nothing.
int LastWriteError() {
  return errno != 0 ? errno : EIO;
}

}  // namespace

int RunHistory(const CliOptions& options) {
  const auto store = OpenedHistory();
  if (!store) {
    return kExitFailed;
  }
  const std::optional<HistoryError>& damage = (*store)->damage();
  if (damage) {
    HistoryFailed(*damage, HistoryFallback::kShowReadable);
  }
  // Each row goes out as SQLite reads it, gathered into pieces of about 64 KiB: a history of
  // years takes the memory of one such piece.
  int write_error = 0;
  const bool terminal = isatty(fileno(stdout)) == 1;
  std::string pending;
  const auto flush = [&pending, &write_error] {
    if (write_error == 0 &&
        std::fwrite(pending.data(), 1, pending.size(), stdout) != pending.size()) {
      write_error = LastWriteError();
    }
    pending.clear();
    return write_error == 0;
  };
  TextTableWriter table(HistoryHeaders(), options.format, [&](std::string_view piece) {
    if (terminal) {
      pending += TerminalSafe(piece);
    } else {
      pending.append(piece);
    }
    return pending.size() < kOutputPieceBytes || flush();
  });
  const HistoryStatus read = (*store)->EachVerdictSince(
      options.ids, options.since.value_or(std::chrono::sys_seconds{}),
      [&table, rows = HistoryRows(options.format)](const HistoryEntry& entry) mutable {
        return table.Row(rows.Row(entry));
      });
  if (write_error == 0 && !read) {
    return HistoryFailed(read.error());
  }
  if (write_error == 0 && (!table.End() || !flush() || std::fflush(stdout) != 0)) {
    write_error = LastWriteError();
  }
  if (write_error != 0) {
    std::fprintf(stderr, "quorvane-cli: 无法把历史记录写到标准输出：%s\n",
                 std::strerror(write_error));
    return kExitFailed;
  }
  return damage ? kExitFailed : kExitDone;
}

}  // namespace quorvane
