#include "texts/history_problem_text.h"

namespace quorvane {
namespace {

using Cause = HistoryError::Cause;

std::string Sentence(const HistoryError& error) {
  const std::string at = " " + error.file.string();
  const std::string file = at + " ";
  switch (error.cause) {
    case Cause::kCannotLookAt:
      return "无法查看历史记录" + at;
    case Cause::kNotAFile:
      return "历史记录" + file + "不是普通文件（而是文件夹、设备或管道），已原样保留";
    case Cause::kForeignLink:
      return "历史记录" + file + "是一个链接，指向的不是 Quorvane 的历史记录，已原样保留";
    case Cause::kCannotCreate:
      return "无法新建历史记录" + at + "（所在的文件夹不存在或无法写入）";
    case Cause::kCannotPutInPlace:
      return "新建的历史记录无法放到" + at;
    case Cause::kForeignDatabase:
      return "历史记录" + file + "是其他程序的数据库，已原样保留";
    case Cause::kForeignTables:
      return "历史记录" + file + "中有其他程序的数据表，已原样保留";
    case Cause::kDamaged:
      return "历史记录" + file + "已损坏，已原样保留";
    case Cause::kNewerVersion:
      return "历史记录" + file + "由较新版本的 Quorvane 写成（历史记录第" +
             std::to_string(error.version) + "版，本程序最多认识第" +
             std::to_string(error.known_versions) + "版），已原样保留";
    case Cause::kNoWal:
      return "历史记录" + file + "无法切换到 WAL 模式，无法使用";
    case Cause::kNotADatabase:
      return "历史记录" + file + "不是数据库或已损坏，已原样保留";
    case Cause::kBusy:
      return "历史记录" + file + "被其他程序占用太久";
    case Cause::kCannotOpen:
      return "历史记录" + file + "无法打开或读取";
    case Cause::kRecordRefused:
      return "历史记录" + file + "拒绝了这条记录";
    case Cause::kDiskFull:
      return "磁盘已满，历史记录" + file + "无法写入";
    case Cause::kReadOnly:
      return "历史记录" + file + "是只读的，无法写入";
    case Cause::kSqliteFailed:
      break;
    case Cause::kBrokenRule:
      return "历史记录" + file + "不接受这条记录，什么也没有写入";
    case Cause::kUnknownRun:
      return "历史记录" + file + "中没有编号为 " + std::to_string(error.run) + " 的查询";
  }
  return "历史记录" + file + "出错";
}

// SQLite's or the system's own words, in brackets; nothing when there are none.
std::string Detail(const HistoryError& error) {
  if (error.detail.empty()) {
    return {};
  }
  if (error.sqlite_code != 0) {
    return "（SQLite 错误 " + std::to_string(error.sqlite_code) + "：" + error.detail + "）";
  }
  if (error.cause == Cause::kDamaged) {
    return "（SQLite 检查发现：" + error.detail + "）";
  }
  return "（" + error.detail + "）";
}

std::string FallbackText(HistoryFallback then) {
  switch (then) {
    case HistoryFallback::kNone:
      break;
    case HistoryFallback::kCheckWithout:
      return "；查询照常进行，但不使用历史记录";
    case HistoryFallback::kReadOnly:
      return "；仍读取其中以前的查询结果，但不记录本次查询";
    case HistoryFallback::kShowReadable:
      return "；下面列出其中能读出的部分";
  }
  return {};
}

}  // namespace

std::string HistoryProblemText(const HistoryError& error, HistoryFallback then) {
  return Sentence(error) + Detail(error) + FallbackText(then);
}

std::string HistoryRecordingText(const HistoryError& error) {
  return "历史记录出错，有的查询结果未能记录或未能与上一次比较：" + HistoryProblemText(error);
}

std::string ChangesUnknownText(const std::filesystem::path& file) {
  return "--changes：历史记录 " + file.string() + " 出错（见上文），无法确知哪些行的状态有变化";
}

}  // namespace quorvane
