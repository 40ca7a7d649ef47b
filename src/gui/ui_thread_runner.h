#pragma once

#include <QObject>
#include <functional>
#include <type_traits>

namespace quorvane {

// Carries work out on the thread that made the runner (the UI thread) while the calling thread
// waits, so one caller's calls take effect in the order made. A call made on the UI thread runs
// at once: a blocking queued call to one's own thread would wait for itself forever. The caller
// must hold no lock: the UI thread may be waiting for that lock meanwhile.
class UiThreadRunner {
 public:
  void Run(const std::function<void()>& work);
  // Carries work out on the UI thread without waiting for it: at once when called there, else
  // after every call this thread made before it.
  void Post(std::function<void()> work);

  template <typename Work>
  std::invoke_result_t<Work> Get(Work work) {
    std::invoke_result_t<Work> result{};
    Run([&] { result = work(); });
    return result;
  }

 private:
  QObject anchor_;
};

}  // namespace quorvane
