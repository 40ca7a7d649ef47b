#include "actions/list_actions.h"

#include <chrono>
#include <set>
#include <utility>

namespace quorvane {
namespace {

void MarkDoneRows(ItemList& items, ItemActionKind kind, const std::vector<std::string>& done_ids) {
  if (done_ids.empty()) {
    return;
  }
  const std::set<std::string, std::less<>> done(done_ids.begin(), done_ids.end());
  const ItemDone::Kind what =
      kind == ActionOffShelf ? ItemDone::Kind::kDelisted : ItemDone::Kind::kDeleted;
  items.MarkDone([&done](const Item& item) { return done.contains(item.market_number); },
                 {what, std::chrono::system_clock::now()});
}

}  // namespace

Result<ActionResult> ActOnItems(HttpClient& http, ItemList& items, ItemActionKind kind,
                                std::vector<std::string> ids, std::string_view token) {
  if (ids.empty()) {
    return ActionResult{};
  }
  Result<ActionResult> posted = PostItemAction(http, kind, std::move(ids), token);
  if (posted) {
    MarkDoneRows(items, kind, posted->done_ids);
  }
  return posted;
}

Result<ActionResult> ActOnTickedItems(HttpClient& http, ItemList& items, ItemActionKind kind,
                                      std::string_view token) {
  std::vector<std::string> ids;
  int without_number = 0;
  for (const Item& item : items.Snapshot()) {
    if (!item.ticked) {
      continue;
    }
    if (item.market_number.empty()) {
      ++without_number;
    } else {
      ids.push_back(item.market_number);
    }
  }
  Result<ActionResult> done = ActOnItems(http, items, kind, std::move(ids), token);
  if (done) {
    done->rows_without_number = without_number;
  }
  return done;
}

}  // namespace quorvane
