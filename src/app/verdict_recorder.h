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
  // seller account. On the run's thread, before any of its checks starts.
  virtual void StartRun(std::string_view source) = 0;
  // The check of `item` ended with `verdict`; on the check's thread. A check outside a query run
  // (from the popup menu) belongs to the session's last run. Gives what was known of the item
  // before this verdict.
  virtual VerdictBefore Record(const Item& item, const Verdict& verdict) = 0;
};

}  // namespace quorvane
