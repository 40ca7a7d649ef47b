#include <gtest/gtest.h>
#include <stdlib.h>

#include <cwchar>

#include "cli/secret_variable.h"

namespace quorvane {
namespace {

// Characters no single ANSI code page holds together reach the program only in the wide
// environment.
TEST(SecretVariableWindowsTest, APasswordOfAnyCharactersArrivesWholeInUtf8) {
  ASSERT_EQ(_wputenv_s(L"QUORVANE_TEST_SECRET", L"\u5bc6\u7801\u00fc\u0416"), 0);
  EXPECT_EQ(TakeSecretVariable("QUORVANE_TEST_SECRET"), "密码üЖ");
  const wchar_t* left = _wgetenv(L"QUORVANE_TEST_SECRET");
  EXPECT_TRUE(left == nullptr || std::wcsstr(left, L"\u5bc6") == nullptr);
  _wputenv_s(L"QUORVANE_TEST_SECRET", L"");
}

}  // namespace
}  // namespace quorvane
