#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "history/default_history_path.h"
#include "history/history_schema.h"
#include "history/history_store.h"
#include "history_fixture.h"
#include "scoped_env.h"
#include "temp_dir.h"
#include "texts/history_problem_text.h"
#include "without_root_rights.h"

namespace quorvane {
namespace {

using Cause = HistoryError::Cause;
using Kind = HistoryError::Kind;

unsigned ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

std::string BytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(HistoryFile, PrivateFilesInAPrivateDirectoryUnderTheDataHome) {
  test::TempDir home;
  const test::ScopedEnv data_home("XDG_DATA_HOME", (home.path() / "data").c_str());
  const std::filesystem::path path = DefaultHistoryPath();
  EXPECT_EQ(path, home.path() / "data" / "quorvane" / "history.sqlite3");
  EXPECT_EQ(ModeOf(path.parent_path()), 0700u);

  const mode_t umask_before = umask(0);  // the modes must not hang on the caller's umask
  auto store = HistoryStore::Open(path);
  umask(umask_before);
  ASSERT_TRUE(store) << HistoryProblemText(store.error());
  const auto run = store.value()->StartRun("https://shop1.taobao.com", test::Day(0));
  ASSERT_TRUE(run);
  ASSERT_TRUE(store.value()->Record(run.value(), test::Verdict("1", VerdictKind::kNormal, 0)));
  for (const char* suffix : {"", "-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    EXPECT_EQ(ModeOf(path.string() + suffix), 0600u);
  }
  SQLite::Database db(path);
  EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
}

TEST(HistoryFile, DataHomeFallsBackToTheHomeDirectory) {
  test::TempDir home;
  const test::ScopedEnv home_dir("HOME", home.path().c_str());
  for (const char* data_home : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    SCOPED_TRACE(data_home == nullptr ? "unset" : data_home);
    const test::ScopedEnv unset("XDG_DATA_HOME", data_home);
    EXPECT_EQ(DefaultHistoryPath(), home.path() / ".local/share/quorvane/history.sqlite3");
  }
}

TEST(HistoryFile, KeepsWhatItRecordedAcrossOpenings) {
  test::TempDir dir;
  const std::filesystem::path path = dir.path() / "h.sqlite3";
  std::int64_t run = 0;
  {
    auto store = HistoryStore::Open(path);
    ASSERT_TRUE(store);
    run = store.value()->StartRun("shop", test::Day(0)).value();
    ASSERT_TRUE(store.value()->Record(run, test::Verdict("42", VerdictKind::kDemoted, 0)));
  }
  auto again = HistoryStore::Open(path);
  ASSERT_TRUE(again) << HistoryProblemText(again.error());
  EXPECT_EQ(
      again.value()->ItemHistory("42", 5).value(),
      (std::vector<HistoryEntry>{{run, "shop", test::Verdict("42", VerdictKind::kDemoted, 0)}}));
}

// Each file the history cannot take as its own is refused with its kind of error and left byte
// for byte as it was; none gains a -wal or -journal beside it.
TEST(HistoryFile, RefusesFilesThatAreNotItsOwnAndLeavesThemAlone) {
  test::TempDir dir;
  const std::filesystem::path other = dir.path() / "other.sqlite3";
  {
    SQLite::Database db(other, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
  }
  const std::filesystem::path stranger = dir.path() / "stranger.sqlite3";
  {
    SQLite::Database db(stranger, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA application_id = 1234; CREATE TABLE t (x)");
  }
  const std::filesystem::path newer = dir.path() / "newer.sqlite3";
  {
    ASSERT_TRUE(HistoryStore::Open(newer));
    SQLite::Database db(newer, SQLite::OPEN_READWRITE);
    db.exec("PRAGMA user_version = " + std::to_string(HistorySchemaSteps().size() + 1));
    db.exec("PRAGMA journal_mode = DELETE");
  }
  const std::filesystem::path garbage = dir.path() / "garbage.sqlite3";
  WriteBytes(garbage, std::string(8192, '\x5a'));
  const std::filesystem::path damaged = dir.path() / "damaged.sqlite3";
  WriteBytes(damaged, "SQLite format 3" + std::string(1, '\0') + std::string(4080, '\xff'));

  const struct {
    std::filesystem::path path;
    Kind kind;
    Cause cause;
  } cases[] = {
      {other, Kind::kNotHistory, Cause::kForeignTables},
      {stranger, Kind::kNotHistory, Cause::kForeignDatabase},
      {newer, Kind::kNewerSchema, Cause::kNewerVersion},
      {garbage, Kind::kNotHistory, Cause::kNotADatabase},
      {damaged, Kind::kNotHistory, Cause::kNotADatabase},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.path.filename().string());
    const std::string before = BytesOf(bad.path);
    const auto refused = HistoryStore::Open(bad.path);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, bad.kind);
    EXPECT_EQ(refused.error().cause, bad.cause);
    EXPECT_EQ(refused.error().file, bad.path);
    EXPECT_EQ(BytesOf(bad.path), before);
    EXPECT_FALSE(std::filesystem::exists(bad.path.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(bad.path.string() + "-journal"));
  }
}

// A history whose header is whole but whose pages are not is refused for writing; opened without
// the check, the first damaged page met stops every write; opened to read, it says what is
// damaged, every read that meets a damaged page says so, every write is
// refused, and nothing is repaired or rewritten.
TEST(HistoryFile, DamagedPagesAreReportedAndNotRewritten) {
  test::TempDir dir;
  const std::filesystem::path path = dir.path() / "history.sqlite3";
  {
    auto store = HistoryStore::Open(path);
    ASSERT_TRUE(store);
    const auto run = store.value()->StartRun("shop", test::Day(0));
    for (int item = 1; item <= 300; ++item) {
      ASSERT_TRUE(store.value()->Record(
          run.value(), test::Verdict(std::to_string(item), VerdictKind::kNormal, 0)));
    }
  }
  std::string bytes = BytesOf(path);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  bytes.replace(4096, bytes.size() - 4096, bytes.size() - 4096, '\x5a');
  WriteBytes(path, bytes);

  const auto refused = HistoryStore::Open(path);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, Kind::kNotHistory);
  EXPECT_EQ(refused.error().cause, Cause::kDamaged);
  {
    // Opened as the window opens it, without the check: the first damaged page met refuses
    // every write after it.
    auto store = HistoryStore::Open(path, PageCheck::kOnUse);
    ASSERT_TRUE(store) << HistoryProblemText(store.error());
    const auto read = store.value()->ItemHistory("7", 10);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, Kind::kNotHistory) << HistoryProblemText(read.error());
    const auto written = store.value()->StartRun("shop", test::Day(1));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, Kind::kNotHistory) << HistoryProblemText(written.error());
  }
  EXPECT_EQ(BytesOf(path), bytes);
  {
    auto store = HistoryStore::OpenToRead(path);
    ASSERT_TRUE(store) << HistoryProblemText(store.error());
    ASSERT_TRUE(store.value()->damage());
    EXPECT_EQ(store.value()->damage()->cause, Cause::kDamaged);
    EXPECT_EQ(store.value()->damage()->file, path);
    const auto read = store.value()->ItemHistory("7", 10);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, Kind::kNotHistory) << HistoryProblemText(read.error());
    EXPECT_EQ(read.error().cause, Cause::kNotADatabase);
    EXPECT_FALSE(store.value()->StartRun("shop", test::Day(1)));
    EXPECT_FALSE(store.value()->Record(1, test::Verdict("7", VerdictKind::kNormal, 1)));
  }
  EXPECT_EQ(BytesOf(path), bytes);
  EXPECT_EQ(BytesOf(path.string() + "-wal"), "") << "no page written to the log either";
}

// A link is followed only to a history of ours; a device, a pipe, or a link to anything else
// (an empty file, another program's database, nothing) is refused before SQLite opens it, and
// nothing is made beside it.
TEST(HistoryFile, FollowsALinkOnlyToAHistoryAndNeverOpensADevice) {
  test::TempDir dir;
  const std::filesystem::path real = dir.path() / "kept" / "history.sqlite3";
  std::filesystem::create_directories(real.parent_path());
  {
    auto store = HistoryStore::Open(real);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store.value()->StartRun("shop", test::Day(0)));
  }
  const std::filesystem::path empty = dir.path() / "kept" / "empty";
  WriteBytes(empty, "");
  std::filesystem::permissions(empty, std::filesystem::perms(0644));
  const std::filesystem::path other = dir.path() / "kept" / "other.sqlite3";
  {
    SQLite::Database db(other, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE notes (text TEXT)");
  }
  const std::filesystem::path pipe = dir.path() / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto link_to = [&](const std::string& name, const std::filesystem::path& target) {
    const std::filesystem::path link = dir.path() / name;
    std::filesystem::create_symlink(target, link);
    return link;
  };

  auto linked = HistoryStore::Open(link_to("ours.sqlite3", real));
  ASSERT_TRUE(linked) << HistoryProblemText(linked.error());
  EXPECT_EQ(linked.value()->LatestRun().value()->source, "shop");

  const struct {
    std::filesystem::path path;
    Cause cause;
  } cases[] = {
      {link_to("to-empty.sqlite3", empty), Cause::kForeignLink},
      {link_to("to-other.sqlite3", other), Cause::kForeignLink},
      {link_to("to-nothing.sqlite3", dir.path() / "missing"), Cause::kForeignLink},
      {link_to("to-null.sqlite3", "/dev/null"), Cause::kForeignLink},
      {"/dev/null", Cause::kNotAFile},
      {pipe, Cause::kNotAFile},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.path.string());
    for (const bool to_read : {false, true}) {
      const auto refused =
          to_read ? HistoryStore::OpenToRead(bad.path) : HistoryStore::Open(bad.path);
      ASSERT_FALSE(refused);
      EXPECT_EQ(refused.error().cause, bad.cause);
      EXPECT_EQ(refused.error().file, bad.path);
    }
    EXPECT_FALSE(std::filesystem::exists(bad.path.string() + "-journal"));
    EXPECT_FALSE(std::filesystem::exists(bad.path.string() + "-wal"));
  }
  EXPECT_EQ(BytesOf(empty), "");
  EXPECT_EQ(std::filesystem::status(empty).permissions(), std::filesystem::perms(0644));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(HistoryFile, UnreadablePlacesGiveAClearError) {
  test::TempDir dir;
  const std::filesystem::path folder = dir.path() / "a folder";
  std::filesystem::create_directory(folder);
  const std::filesystem::path locked = dir.path() / "locked.sqlite3";
  ASSERT_TRUE(HistoryStore::Open(locked));
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  const std::filesystem::path nowhere = dir.path() / "missing" / "history.sqlite3";

  const test::WithoutRootRights as_a_user;
  for (const auto& path : {folder, locked, nowhere}) {
    SCOPED_TRACE(path.filename().string());
    const auto refused = HistoryStore::Open(path);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, Kind::kUnreadable) << HistoryProblemText(refused.error());
    EXPECT_EQ(refused.error().file, path);
  }
  EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

}  // namespace
}  // namespace quorvane
