#include "account/secret_service_key_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "account/password_vault.h"
#include "account/user_vault.h"
#include "desktop_session.h"
#include "scoped_env.h"
#include "settings/file_descriptor.h"
#include "temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDoneFile = "QUORVANE_TEST_SECRET_SERVICE_DONE";

// A session bus address on which nobody answers: either nothing listens, or a listener takes
// the connection and never says a word.
struct SilentBus {
  explicit SilentBus(const fs::path& socket_path, bool listen_at_all)
      : listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (listen_at_all) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
      EXPECT_EQ(bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      EXPECT_EQ(::listen(listener.get(), 8), 0);
    }
  }
  FileDescriptor listener;
};

TEST(SecretServiceKeyStore, NoAnswerOnTheBusMeansNoStoreWithinTheDeadline) {
  for (const bool listening : {false, true}) {
    test::TempDir dir;
    const fs::path socket_path = dir.path() / "bus";
    const SilentBus bus(socket_path, listening);
    const std::string address = "unix:path=" + socket_path.string();
    const test::ScopedEnv session_bus("DBUS_SESSION_BUS_ADDRESS", address.c_str());

    SecretServiceKeyStore store(std::chrono::milliseconds(300));
    EXPECT_FALSE(store.Answers()) << "listening " << listening;
    EXPECT_EQ(store.Load(), std::nullopt);
    EXPECT_EQ(store.StoreIfAbsent(*SealingKey::Random()), std::nullopt);
  }
}

// Starts a private session bus with an unlocked GNOME Keyring in a child and runs the test
// below inside it, all under a time limit.
TEST(SecretServiceKeyStore, KeepsTheKeyInARealKeyring) {
  if (!test::DesktopSessionToolsInstalled()) {
    GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
  }
  test::TempDir home;
  const fs::path done = home.path() / "done";
  const int status = test::RunInDesktopSession({.home = home.path(),
                                                .runtime = home.path(),
                                                .bus_options = {},
                                                .environment = {{kDoneFile, done.string()}}},
                                               "SecretServiceInsideKeyring.*");
  if (status == 77) {
    GTEST_SKIP() << "gnome-keyring-daemon would not start here";
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::exists(done)) << "the test inside the keyring's session did not finish";
}

// Runs only inside the session that the test above starts.
TEST(SecretServiceInsideKeyring, DISABLED_StoresOnceAndSealsThroughTheKeyring) {
  const char* done = getenv(kDoneFile);
  ASSERT_NE(done, nullptr) << "run by KeepsTheKeyInARealKeyring only";

  SecretServiceKeyStore store(std::chrono::seconds(20));
  ASSERT_TRUE(store.Answers());
  EXPECT_EQ(store.Load(), std::nullopt);
  const SealingKey key = *SealingKey::Random();
  EXPECT_EQ(store.StoreIfAbsent(key), key);
  SecretServiceKeyStore next_run(std::chrono::seconds(20));
  EXPECT_EQ(next_run.Load(), key);
  EXPECT_EQ(next_run.StoreIfAbsent(*SealingKey::Random()), key);

  // The user's vault finds the service and keeps no key file.
  UserVault vault;
  EXPECT_EQ(vault.Place(), SealingKeyPlace::kSecretService);
  const std::string password = "\xC4\xE3\xBA\xC3 p@ss";
  const std::string stored = vault.Protect(password);
  EXPECT_EQ(vault.Recover(stored), password);
  PasswordVault same_key(next_run);
  EXPECT_EQ(same_key.Recover(stored), password);
  EXPECT_FALSE(fs::exists(fs::path(getenv("XDG_DATA_HOME")) / "quorvane" / "sealing.key"));

  if (!HasFailure()) {
    std::ofstream(done) << "done\n";
  }
}

}  // namespace
}  // namespace quorvane
