#include "settings/disable_core_dumps.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane {
namespace {

// In a child of its own, since nothing can undo it.
TEST(DisableCoreDumps, LeavesNoCoreLimitAndAProcessNotDumpable) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DisableCoreDumps();
    rlimit limit{};
    const bool no_core =
        getrlimit(RLIMIT_CORE, &limit) == 0 && limit.rlim_cur == 0 && limit.rlim_max == 0;
    const bool not_dumpable = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
    _exit((no_core ? 0 : 1) + (not_dumpable ? 0 : 2));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a core limit is left, 2: still dumpable";
}

}  // namespace
}  // namespace quorvane
