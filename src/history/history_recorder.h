#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_store.h"
#include "items/verdict_recorder.h"
#include "outcome/history_error.h"

namespace quorvane {

// Records the session's verdicts into `store`, each in its own transaction as it comes, on the
// thread of its check. Each distinct failure (a run that cannot start, a verdict that cannot be
// written, earlier verdicts that cannot be read) is handed once to `report`, which says it in the
// front end's words; the rest of the session goes on checking, and recording where it can. An
// item's earlier verdicts are read even when its run could not be recorded, so that the changes a
// check makes are known whenever the history can be read. A run's verdicts that come when no run is
// under way, and those of an item whose link holds no number (the history knows items by their
// number), are not recorded; a single query is a run of its own. Over a store opened to read only,
// no run is started and nothing recorded.
class HistoryRecorder final : public VerdictRecorder {
 public:
  using Report = std::function<void(const HistoryError& error)>;

  HistoryRecorder(HistoryStore& store, Report report);

  void StartRun(std::string_view source, int checks_due) override;
  void EndRun(int checks_started) override;
  VerdictBefore Record(const Item& item, const Verdict& verdict) override;
  VerdictBefore RecordSingle(std::string_view source, const Item& item,
                             const Verdict& verdict) override;

  // Whether anything failed in the session: then not every verdict was recorded or not every
  // item's earlier verdicts were read.
  bool AnyFailure();

 private:
  // Gives what the history knew of the item, then records the verdict in `run` if there is one.
  VerdictBefore RecordIn(std::optional<std::int64_t> run, const Item& item, const Verdict& verdict);
  void Failed(const HistoryError& error);

  HistoryStore& store_;
  const Report report_;
  std::mutex mutex_;
  std::optional<std::int64_t> run_;     // under mutex_
  std::vector<HistoryError> failures_;  // under mutex_, each said once, in the order they came
};

}  // namespace quorvane
