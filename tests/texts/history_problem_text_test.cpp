#include "texts/history_problem_text.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvane {
namespace {

using Cause = HistoryError::Cause;

HistoryError Problem(Cause cause, std::string detail = {}, int sqlite_code = 0) {
  return {.cause = cause,
          .file = "/h/history.sqlite3",
          .detail = std::move(detail),
          .sqlite_code = sqlite_code};
}

// Every cause in the seller's words, each its own, naming the file; SQLite's or the system's own
// words follow in brackets, SQLite's with its code.
TEST(HistoryProblemText, EveryCauseHasItsOwnChineseText) {
  HistoryError newer = Problem(Cause::kNewerVersion);
  newer.version = 3;
  newer.known_versions = 2;
  HistoryError unknown_run = Problem(Cause::kUnknownRun);
  unknown_run.run = 42;
  const struct {
    HistoryError error;
    const char* text;
  } cases[] = {
      {Problem(Cause::kCannotLookAt, "Permission denied"),
       "无法查看历史记录 /h/history.sqlite3（Permission denied）"},
      {Problem(Cause::kNotAFile),
       "历史记录 /h/history.sqlite3 不是普通文件（而是文件夹、设备或管道），已原样保留"},
      {Problem(Cause::kForeignLink),
       "历史记录 /h/history.sqlite3 是一个链接，指向的不是 Quorvane 的历史记录，已原样保留"},
      {Problem(Cause::kCannotCreate),
       "无法新建历史记录 /h/history.sqlite3（所在的文件夹不存在或无法写入）"},
      {Problem(Cause::kCannotPutInPlace, "No space left on device"),
       "新建的历史记录无法放到 /h/history.sqlite3（No space left on device）"},
      {Problem(Cause::kForeignDatabase),
       "历史记录 /h/history.sqlite3 是其他程序的数据库，已原样保留"},
      {Problem(Cause::kForeignTables),
       "历史记录 /h/history.sqlite3 中有其他程序的数据表，已原样保留"},
      {Problem(Cause::kDamaged, "Page 5: btreeInitPage() returns error code 11"),
       "历史记录 /h/history.sqlite3 已损坏，已原样保留（SQLite 检查发现：Page 5: "
       "btreeInitPage() returns error code 11）"},
      {Problem(Cause::kDamaged), "历史记录 /h/history.sqlite3 已损坏，已原样保留"},
      {newer,
       "历史记录 /h/history.sqlite3 由较新版本的 Quorvane "
       "写成（历史记录第3版，本程序最多认识第2版），已原样保留"},
      {Problem(Cause::kNoWal), "历史记录 /h/history.sqlite3 无法切换到 WAL 模式，无法使用"},
      {Problem(Cause::kNotADatabase, "file is not a database", 26),
       "历史记录 /h/history.sqlite3 不是数据库或已损坏，已原样保留（SQLite 错误 26：file is not "
       "a database）"},
      {Problem(Cause::kBusy, "database is locked", 5),
       "历史记录 /h/history.sqlite3 被其他程序占用太久（SQLite 错误 5：database is locked）"},
      {Problem(Cause::kCannotOpen, "unable to open database file", 14),
       "历史记录 /h/history.sqlite3 无法打开或读取（SQLite 错误 14：unable to open database "
       "file）"},
      {Problem(Cause::kRecordRefused, "UNIQUE constraint failed: runs.id", 1555),
       "历史记录 /h/history.sqlite3 拒绝了这条记录（SQLite 错误 1555：UNIQUE constraint failed: "
       "runs.id）"},
      {Problem(Cause::kDiskFull, "database or disk is full", 13),
       "磁盘已满，历史记录 /h/history.sqlite3 无法写入（SQLite 错误 13：database or disk is "
       "full）"},
      {Problem(Cause::kReadOnly, "attempt to write a readonly database", 8),
       "历史记录 /h/history.sqlite3 是只读的，无法写入（SQLite 错误 8：attempt to write a "
       "readonly database）"},
      {Problem(Cause::kSqliteFailed, "disk I/O error", 10),
       "历史记录 /h/history.sqlite3 出错（SQLite 错误 10：disk I/O error）"},
      {Problem(Cause::kBrokenRule, "item 7: the page must be 1 to 7"),
       "历史记录 /h/history.sqlite3 不接受这条记录，什么也没有写入（item 7: the page must be 1 "
       "to 7）"},
      {unknown_run, "历史记录 /h/history.sqlite3 中没有编号为 42 的查询"},
  };
  std::set<Cause> seen;
  std::set<std::string> texts;
  for (const auto& c : cases) {
    EXPECT_EQ(HistoryProblemText(c.error), c.text);
    seen.insert(c.error.cause);
    texts.insert(HistoryProblemText(Problem(c.error.cause)));
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(Cause::kUnknownRun) + 1) << "a cause untried";
  EXPECT_EQ(texts.size(), seen.size()) << "two causes say the same";
}

// What the program does without the history comes after the problem, and a failure while a run
// is recorded says what it means for the verdicts.
TEST(HistoryProblemText, WhatHappensWithoutTheHistoryFollowsTheProblem) {
  const HistoryError busy = Problem(Cause::kBusy, "database is locked", 5);
  const std::string problem = HistoryProblemText(busy);
  EXPECT_EQ(HistoryProblemText(busy, HistoryFallback::kCheckWithout),
            problem + "；查询照常进行，但不使用历史记录");
  EXPECT_EQ(HistoryProblemText(busy, HistoryFallback::kReadOnly),
            problem + "；仍读取其中以前的查询结果，但不记录本次查询");
  EXPECT_EQ(HistoryProblemText(busy, HistoryFallback::kShowReadable),
            problem + "；下面列出其中能读出的部分");
  EXPECT_EQ(HistoryRecordingText(busy),
            "历史记录出错，有的查询结果未能记录或未能与上一次比较：" + problem);
  EXPECT_EQ(ChangesUnknownText("/h/history.sqlite3"),
            "--changes：历史记录 /h/history.sqlite3 出错（见上文），无法确知哪些行的状态有变化");
}

}  // namespace
}  // namespace quorvane
