#include "settings/default_settings_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST_F(DefaultSettingsPathTest, OverrideWinsAndIsCreatedPrivateWhateverTheUmask) {
  const fs::path wanted = config_.path() / "a" / "b";
  const test::ScopedEnv override_dir("QUORVANE_SETTINGS_DIR", wanted.c_str());
  const mode_t umask_before = umask(0);
  const fs::path chosen = DefaultSettingsPath(program_.path());
  umask(umask_before);
  EXPECT_EQ(chosen, wanted / "ok.ini");
  EXPECT_EQ(ModeOf(wanted), 0700u);
  EXPECT_EQ(ModeOf(wanted.parent_path()), 0700u);
}

// The program's own directory only for a portable copy or a build tree: an installed program,
// even in a prefix the user may write, keeps its settings in the config home.
TEST_F(DefaultSettingsPathTest, ProgramDirectoryOnlyWithAnOkIniThereOrInABuildTree) {
  const struct {
    const char* what;
    void (*prepare)(const fs::path& program_dir);
    bool in_program_dir;
  } cases[] = {
      {"an installed program", [](const fs::path&) {}, false},
      {"ok.ini beside it",
       [](const fs::path& dir) { std::ofstream(dir / "ok.ini") << "[taobao]\n"; }, true},
      {"ok.ini a link to elsewhere",
       [](const fs::path& dir) { fs::create_symlink("/nonexistent/ok.ini", dir / "ok.ini"); },
       true},
      {"a build tree",
       [](const fs::path& dir) {
         std::ofstream(dir.parent_path().parent_path() / "CMakeCache.txt") << "# cache\n";
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir tree;
    const fs::path program_dir = tree.path() / "src" / "cli";
    fs::create_directories(program_dir);
    c.prepare(program_dir);
    EXPECT_EQ(DefaultSettingsPath(program_dir),
              c.in_program_dir ? program_dir / "ok.ini" : config_.path() / "quorvane" / "ok.ini");
  }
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
