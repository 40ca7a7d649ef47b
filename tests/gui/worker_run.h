#pragma once

#include <functional>

namespace quorvane::test {

// Runs `work(i)` on `threads` threads of their own while this (the UI) thread keeps handling
// events, and returns once every one of them has ended: the UI calls they make are served.
void RunOnWorkers(int threads, const std::function<void(int)>& work);

}  // namespace quorvane::test
