#pragma once

#include <filesystem>
#include <string>

#include "outcome/history_error.h"

namespace quorvane {

// What the program does without the history it could not use, said after the problem.
enum class HistoryFallback {
  kNone,
  kCheckWithout,  // the check goes on and neither reads nor records the history
  kReadOnly,      // earlier verdicts are read, this run is not recorded
  kShowReadable,  // what can be read of a damaged history is shown
};

// The history's problem in the seller's words (UTF-8), naming the file: "历史记录 F 已损坏，文件
// 已原样保留", then SQLite's or the system's own words in brackets when there are any, then what
// the program does without it.
std::string HistoryProblemText(const HistoryError& error,
                               HistoryFallback then = HistoryFallback::kNone);

// A failure met while a run is recorded: not every verdict was recorded or compared.
std::string HistoryRecordingText(const HistoryError& error);

// Why a check asked for the changed rows cannot give them: the history at `file` failed, as was
// said when it did.
std::string ChangesUnknownText(const std::filesystem::path& file);

}  // namespace quorvane
