#include "history/history_schema.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_database.h"
#include "history/history_store.h"
#include "history_fixture.h"
#include "temp_dir.h"
#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

// Three versions of a small schema, as a program's releases would have added them.
constexpr std::string_view kFirst = "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);";
constexpr std::string_view kSecond =
    "ALTER TABLE notes ADD COLUMN day INTEGER NOT NULL DEFAULT 0;"
    "UPDATE notes SET day = 7;";
constexpr std::string_view kThird = "CREATE INDEX notes_by_day ON notes (day);";

int Version(SQLite::Database& db) {
  return db.execAndGet("PRAGMA user_version").getInt();
}

std::vector<std::string> Objects(SQLite::Database& db) {
  std::vector<std::string> names;
  SQLite::Statement query(db, "SELECT name FROM sqlite_schema ORDER BY name");
  while (query.executeStep()) {
    names.push_back(query.getColumn(0).getString());
  }
  return names;
}

class HistorySchema : public ::testing::Test {
 protected:
  std::unique_ptr<SQLite::Database> Open(std::vector<std::string_view> steps) {
    auto db = OpenHistoryDatabase(path_, steps);
    if (!db) {
      ADD_FAILURE() << HistoryProblemText(db.error());
      return nullptr;
    }
    return std::move(db).value();
  }

  test::TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "history.sqlite3";
};

TEST_F(HistorySchema, MigratesAnOlderVersionStepByStepKeepingItsRows) {
  {
    auto db = Open({kFirst});
    ASSERT_TRUE(db);
    EXPECT_EQ(Version(*db), 1);
    db->exec("INSERT INTO notes (text) VALUES ('kept')");
  }
  auto db = Open({kFirst, kSecond, kThird});
  ASSERT_TRUE(db);
  EXPECT_EQ(Version(*db), 3);
  EXPECT_EQ(db->execAndGet("SELECT text || ' ' || day FROM notes").getString(), "kept 7");
  EXPECT_EQ(Objects(*db), (std::vector<std::string>{"notes", "notes_by_day"}));
  EXPECT_EQ(db->execAndGet("PRAGMA application_id").getInt(), kHistoryApplicationId);
}

TEST_F(HistorySchema, AFailingStepUndoesEveryStepOfItsMigration) {
  {
    auto db = Open({kFirst});
    ASSERT_TRUE(db);
    db->exec("INSERT INTO notes (text) VALUES ('kept')");
  }
  constexpr std::string_view kBroken = "CREATE TABLE later (x); INSERT INTO nowhere VALUES (1);";
  const auto failed = OpenHistoryDatabase(path_, std::vector{kFirst, kSecond, kThird, kBroken});
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().detail.find("nowhere"), std::string::npos) << failed.error().detail;

  SQLite::Database db(path_);
  EXPECT_EQ(Version(db), 1);
  EXPECT_EQ(Objects(db), (std::vector<std::string>{"notes"}));
  EXPECT_EQ(db.execAndGet("SELECT group_concat(name) FROM pragma_table_info('notes')").getString(),
            "id,text");
}

TEST_F(HistorySchema, ANewerVersionIsRefusedUntouched) {
  ASSERT_TRUE(Open({kFirst, kSecond}));
  const auto refused = OpenHistoryDatabase(path_, std::vector{kFirst});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, HistoryError::Kind::kNewerSchema);
  EXPECT_EQ(refused.error().version, 2);
  EXPECT_EQ(refused.error().known_versions, 1);
  SQLite::Database db(path_);
  EXPECT_EQ(Version(db), 2);
}

TEST_F(HistorySchema, TheStoreBuildsItsSchemaOnAnEmptyFile) {
  std::ofstream(path_.string(), std::ios::binary);  // zero bytes: an empty database to SQLite
  auto store = HistoryStore::Open(path_);
  ASSERT_TRUE(store) << HistoryProblemText(store.error());
  SQLite::Database db(path_);
  EXPECT_EQ(Version(db), static_cast<int>(HistorySchemaSteps().size()));
  EXPECT_EQ(Objects(db), (std::vector<std::string>{
                             "items", "listings", "runs", "runs_by_source",
                             "sqlite_autoindex_items_1", "sqlite_autoindex_listings_1", "verdicts",
                             "verdicts_by_item", "verdicts_by_run", "verdicts_by_time"}));
}

}  // namespace
}  // namespace quorvane
