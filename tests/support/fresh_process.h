#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

// Environment variables for a fresh process: each set to its value, or unset when it has none.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Expects `observe`, run in a fresh run of this test program once `changes` are made, to give
// `expected`. What a process reads only once can be pointed elsewhere only there. The fresh run
// repeats the test up to this call, its fixture included, and then runs `observe` in place of the
// rest: nothing before the call may read what `changes` are meant to change.
void ExpectFromFreshProcess(const EnvironmentChanges& changes,
                            const std::function<std::string()>& observe,
                            const std::string& expected);

}  // namespace quorvane::test
