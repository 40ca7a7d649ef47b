// A query run's recording, as a program of its own for the tests that kill it or run two at
// once: history_test_writer PATH SOURCE COUNT records COUNT verdicts (0: until it is killed) of
// one run at PATH, and prints "run N" first, then each item's number once its verdict is
// written. Item i is "1" followed by i in six digits, found on page i % 7 + 1, place i % 40 + 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "history/history_store.h"
#include "texts/history_problem_text.h"

namespace {

int Fail(const quorvane::HistoryError& error) {
  std::fprintf(stderr, "history_test_writer: %s\n", HistoryProblemText(error).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: history_test_writer PATH SOURCE COUNT\n");
    return 2;
  }
  const long count = std::strtol(argv[3], nullptr, 10);
  auto store = quorvane::HistoryStore::Open(argv[1]);
  if (!store) {
    return Fail(store.error());
  }
  const auto now =
      std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  auto run = store.value()->StartRun(argv[2], now);
  if (!run) {
    return Fail(run.error());
  }
  std::printf("run %lld\n", static_cast<long long>(run.value()));
  std::fflush(stdout);
  for (long i = 0; count == 0 || i < count; ++i) {
    quorvane::VerdictRecord verdict;
    verdict.checked_at = now;
    char item[16];
    std::snprintf(item, sizeof item, "1%06ld", i % 1'000'000);
    verdict.item = item;
    verdict.title = std::string("\xB1\xA6\xB1\xB4 ") + item;
    verdict.price = "9.90";
    verdict.kind = quorvane::VerdictKind::kNormal;
    verdict.page = static_cast<int>(i % 7 + 1);
    verdict.place = static_cast<int>(i % 40 + 1);
    verdict.pages_read = *verdict.page;
    if (auto recorded = store.value()->Record(run.value(), verdict); !recorded) {
      return Fail(recorded.error());
    }
    std::printf("%s\n", item);
    std::fflush(stdout);
  }
  return 0;
}
