#include "cli/secret_variable.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "scoped_env.h"

namespace quorvane {
namespace {

TEST(SecretVariableTest, GivesTheValueOnceAndLeavesNoneOfItsBytesInTheEnvironment) {
  const test::ScopedEnv password("QUORVANE_TEST_SECRET", "open sesame 42");
  EXPECT_EQ(TakeSecretVariable("QUORVANE_TEST_SECRET"), "open sesame 42");
  const char* left = getenv("QUORVANE_TEST_SECRET");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(std::strstr(left, "sesame"), nullptr);
  EXPECT_EQ(TakeSecretVariable("QUORVANE_TEST_NOT_SET"), std::nullopt);
}

}  // namespace
}  // namespace quorvane
