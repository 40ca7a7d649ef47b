#include "fresh_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>

namespace quorvane::test {
namespace {

// The fresh process's part: what it observed goes to the parent on stderr. It ends without
// running static destructors, since workers and servers of the test may still be running.
[[noreturn]] void ObserveAndExit(const EnvironmentChanges& changes,
                                 const std::function<std::string()>& observe) {
  for (const auto& [name, value] : changes) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  const std::string observed = observe();
  std::fwrite(observed.data(), 1, observed.size(), stderr);
  std::fflush(stderr);
  std::_Exit(0);
}

}  // namespace

void ExpectFromFreshProcess(const EnvironmentChanges& changes,
                            const std::function<std::string()>& observe,
                            const std::string& expected) {
  // Started anew from its own executable, not forked: the test's threads are not carried over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ObserveAndExit(changes, observe), testing::ExitedWithCode(0), testing::Eq(expected));
}

}  // namespace quorvane::test
