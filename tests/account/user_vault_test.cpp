#include "account/user_vault.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scoped_env.h"
#include "temp_dir.h"

namespace quorvane {
namespace {

// The user's vault chooses its key store when it is made: without a session bus it keeps the key
// in the file under XDG_DATA_HOME.
TEST(UserVault, KeepsTheKeyUnderTheDataHomeWithoutASessionBus) {
  test::TempDir data;
  const test::ScopedEnv data_home("XDG_DATA_HOME", data.path().c_str());
  const test::ScopedEnv no_bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  UserVault vault;
  EXPECT_EQ(vault.Place(), SealingKeyPlace::kKeyFileWithoutBus);

  EXPECT_EQ(vault.Recover(""), "");
  const std::string password = "\xC4\xE3\xBA\xC3 p@ss";
  const std::string stored = vault.Protect(password);
  EXPECT_NE(stored, "");
  EXPECT_EQ(vault.Recover(stored), password);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "quorvane" / "sealing.key"));
}

}  // namespace
}  // namespace quorvane
