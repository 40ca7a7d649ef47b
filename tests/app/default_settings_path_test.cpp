#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/settings.h"
#include "scoped_env.h"
#include "temp_dir.h"
#include "without_root_rights.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

class DefaultSettingsPathTest : public testing::Test {
 protected:
  test::TempDir program_;
  test::TempDir config_;
  test::ScopedEnv no_override_{"QUORVANE_SETTINGS_DIR", nullptr};
  test::ScopedEnv config_home_{"XDG_CONFIG_HOME", config_.path().c_str()};
};

TEST_F(DefaultSettingsPathTest, OverrideWinsAndIsCreated) {
  const fs::path wanted = config_.path() / "a" / "b";
  const test::ScopedEnv override_dir("QUORVANE_SETTINGS_DIR", wanted.c_str());
  EXPECT_EQ(DefaultSettingsPath(program_.path()), wanted / "ok.ini");
  EXPECT_TRUE(fs::is_directory(wanted));
}

TEST_F(DefaultSettingsPathTest, ProgramDirectoryWhenFilesCanBeCreatedThere) {
  EXPECT_EQ(DefaultSettingsPath(program_.path()), program_.path() / "ok.ini");
  EXPECT_EQ(std::distance(fs::directory_iterator(program_.path()), fs::directory_iterator()), 0);
}

TEST_F(DefaultSettingsPathTest, ConfigHomeWhenTheProgramDirectoryIsReadOnly) {
  chmod(program_.path().c_str(), 0555);
  fs::path chosen;
  {
    const test::WithoutRootRights as_a_user;
    chosen = DefaultSettingsPath(program_.path());
  }
  EXPECT_EQ(chosen, config_.path() / "quorvane" / "ok.ini");
  struct stat info {};
  ASSERT_EQ(stat(chosen.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DefaultSettingsPathTest, RelativeConfigHomeIsIgnored) {
  const test::ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
  const test::ScopedEnv home("HOME", config_.path().c_str());
  EXPECT_EQ(DefaultSettingsPath(fs::path("/proc")), config_.path() / ".config/quorvane/ok.ini");
}

TEST_F(DefaultSettingsPathTest, WithoutArgumentsUsesTheRunningProgramsDirectory) {
  EXPECT_EQ(DefaultSettingsPath(), fs::read_symlink("/proc/self/exe").parent_path() / "ok.ini");
}

}  // namespace
}  // namespace quorvane
