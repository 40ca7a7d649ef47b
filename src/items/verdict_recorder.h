#pragma once

#include <string_view>

#include "items/item.h"

namespace quorvane {

// Where the checks hand each verdict the moment it is known, so that a run that is killed keeps
// what it found. The front ends' mains give the session one over their history; a session
// without one records nothing. A recorder never throws and never stops a run: it reports its own
// failures.
class VerdictRecorder {
 public:
  virtual ~VerdictRecorder() = default;

  // A query run begins over the items listed from `source` (GBK): the shop's address, or the
  // seller account; it sets out to make `checks_due` checks. On the run's thread, before any of
  // its checks starts.
  virtual void StartRun(std::string_view source, int checks_due) = 0;
  // The run has ended, having started `checks_started` checks, every one of them over. On the
  // run's thread.
  virtual void EndRun(int checks_started) = 0;
  // The check of `item` in the query run under way ended with `verdict`; on the check's thread.
  // Gives what was known of the item before this verdict.
  virtual VerdictBefore Record(const Item& item, const Verdict& verdict) = 0;
  // A single query of `item` from the popup menu, listed from `source`, ended with `verdict`: a
  // record of its own, in no query run's tally. As Record otherwise.
  virtual VerdictBefore RecordSingle(std::string_view source, const Item& item,
                                     const Verdict& verdict) = 0;
};

}  // namespace quorvane
