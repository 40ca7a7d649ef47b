#include "account/password_protection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scoped_env.h"
#include "temp_dir.h"

namespace quorvane {
namespace {

// The process picks its key store once, so this is the one test here that uses the process's
// own vault; without a session bus it keeps the key in the file under XDG_DATA_HOME.
TEST(PasswordProtection, KeepsTheKeyUnderTheDataHomeWithoutASessionBus) {
  test::TempDir data;
  const test::ScopedEnv data_home("XDG_DATA_HOME", data.path().c_str());
  const test::ScopedEnv no_bus("DBUS_SESSION_BUS_ADDRESS", nullptr);

  EXPECT_EQ(RecoverPassword(""), "");
  const std::string password = "\xC4\xE3\xBA\xC3 p@ss";
  const std::string stored = ProtectPassword(password);
  EXPECT_NE(stored, "");
  EXPECT_EQ(RecoverPassword(stored), password);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "quorvane" / "sealing.key"));
}

}  // namespace
}  // namespace quorvane
