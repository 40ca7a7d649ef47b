#pragma once

#include <chrono>

namespace quorvane {

// Why a query run started no further check while rows were still due.
enum class RunStop {
  kNone,             // it started every row that was due
  kTooManyFailures,  // ten checks in a row failed with no verdict between them
  kEnding,           // the client stopped (the program is closing)
};

// What a query run did: the verdicts counted while it ran (single queries that ended meanwhile
// among them, as the run waited for them), the rows it found due, how many of them it started and
// how many it left due when it stopped early, why it did, and how long it took.
struct RunSummary {
  int normal = 0;
  int demoted = 0;
  int failed = 0;
  int due = 0;
  int started = 0;
  int not_started = 0;
  RunStop stopped = RunStop::kNone;
  std::chrono::milliseconds elapsed{0};
};

}  // namespace quorvane
