#include "tableio/item_cells.h"

#include <algorithm>
#include <chrono>

#include "tableio/local_time_text.h"
#include "tableio/verdict_text.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

std::string RankOrCheckBefore(const Verdict& verdict, int column) {
  if (!verdict.cells_as_read.empty()) {
    std::string_view cells = verdict.cells_as_read;
    for (int skipped = kColumnRank; skipped < column; ++skipped) {
      cells.remove_prefix(cells.find('\0') + 1);
    }
    return std::string(cells.substr(0, cells.find('\0')));
  }
  switch (column) {
    case kColumnRank:
      return verdict.kind == VerdictKind::kNormal ? SearchRankText(verdict.rank) : std::string();
    case kColumnLastStatus:
      return std::string(VerdictText(verdict.before.last));
    default:
      return verdict.before.last == VerdictKind::kUnchecked
                 ? std::string()
                 : LocalTimeText(
                       std::chrono::floor<std::chrono::seconds>(verdict.before.last_checked_at));
  }
}

// A cell of the file in the list's GBK, no larger than it needs to be: a long list holds many.
std::string GbkOfCell(const std::string& utf8) {
  if (std::ranges::all_of(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return utf8;
  }
  std::string gbk = Utf8ToGbk(utf8);
  gbk.shrink_to_fit();
  return gbk;
}

}  // namespace

std::string CellText(const Item& item, int column) {
  switch (column) {
    case kColumnNumber:
      return GbkToUtf8(item.ordinal);
    case kColumnTitle:
      return GbkToUtf8(item.title);
    case kColumnPrice:
      return GbkToUtf8(item.price);
    case kColumnLink:
      return GbkToUtf8(item.link);
    case kColumnStatus:
      return std::string(VerdictText(item.verdict.kind));
    case kColumnRank:
    case kColumnLastStatus:
    case kColumnLastChecked:
      return RankOrCheckBefore(item.verdict, column);
    default:
      return {};
  }
}

Result<Item, std::string> ItemOfCells(const ItemCells& cells) {
  const std::optional<VerdictKind> kind = VerdictOfText(cells[kColumnStatus]);
  if (!kind) {
    return "“" + cells[kColumnStatus] + "”不是列表会显示的状态";
  }
  for (int column = kColumnRank; column <= kColumnLastChecked; ++column) {
    if (cells[column].find('\0') != std::string::npos) {
      return "“" + std::string(kItemColumnHeaders[column]) + "”含有零字符";
    }
  }
  Item item = MakeItem(GbkOfCell(cells[kColumnNumber]), GbkOfCell(cells[kColumnTitle]),
                       GbkOfCell(cells[kColumnPrice]), GbkOfCell(cells[kColumnLink]));
  item.verdict.kind = *kind;
  if (!cells[kColumnRank].empty() || !cells[kColumnLastStatus].empty() ||
      !cells[kColumnLastChecked].empty()) {
    item.verdict.cells_as_read = cells[kColumnRank] + '\0' + cells[kColumnLastStatus] + '\0' +
                                 cells[kColumnLastChecked] + '\0';
  }
  return item;
}

}  // namespace quorvane
