#include "actions/row_actions.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actions/action_messages.h"
#include "actions/item_action.h"
#include "actions/item_id.h"
#include "actions/seller_token.h"
#include "app/button_states.h"
#include "app/status_line.h"

namespace quorvane {
namespace {

// Only a window asks; anywhere else nothing is deleted without the seller's word.
bool Confirmed(Session& context, int count) {
  return context.window_controls != nullptr && context.window_controls->ConfirmDelete(count);
}

struct TickedIds {
  std::vector<std::string> ids;
  // Ticked rows whose link has no item number: nothing the seller centre could act on.
  int without_number = 0;
};

TickedIds TickedItemIds(const ItemList& list) {
  TickedIds ticked;
  for (const Item& item : list.Snapshot()) {
    if (!item.ticked) {
      continue;
    }
    std::string id = ItemId(item.link);
    if (id.empty()) {
      ++ticked.without_number;
    } else {
      ticked.ids.push_back(std::move(id));
    }
  }
  return ticked;
}

int TickedCount(const ItemList& list) {
  const std::vector<Item> items = list.Snapshot();
  return static_cast<int>(std::ranges::count_if(items, &Item::ticked));
}

// A bulk command's flag: what keeps its button disabled while it works.
std::atomic<bool>& Working(Session& context, ItemActionKind kind) {
  return kind == ActionOffShelf ? context.delisting : context.deleting;
}

// With no row ticked a bulk command only says it is done and makes sure its button works.
bool NothingTicked(Session& context) {
  if (context.items.AnyTicked()) {
    return false;
  }
  StatusLine(context.window, ActionDoneMessage(0));
  ShowButtons(context);
  return true;
}

// The rows of the items the seller centre did act on lose their tick and show what was done;
// those of a post that failed stay as they were.
void MarkDoneRows(Session& context, ItemActionKind kind, const std::vector<std::string>& done_ids) {
  if (done_ids.empty()) {
    return;
  }
  const std::set<std::string, std::less<>> done(done_ids.begin(), done_ids.end());
  const ItemDone::Kind what =
      kind == ActionOffShelf ? ItemDone::Kind::kDelisted : ItemDone::Kind::kDeleted;
  context.items.MarkDone([&done](const Item& item) { return done.contains(ItemId(item.link)); },
                         {what, std::chrono::system_clock::now()});
}

// Posts the ids with the token and closes with "操作完毕..."; a post refused before anything was
// sent says why instead.
void PostAndReport(Session& context, ItemActionKind kind, std::vector<std::string> ids,
                   std::string_view token, int rows_without_number) {
  int failed = 0;
  if (!ids.empty()) {
    const Result<ActionResult> posted = PostItemAction(context, kind, std::move(ids), token);
    if (!posted) {
      ReportNoToken(context, posted.error());
      return;
    }
    failed = posted->failed_posts;
    MarkDoneRows(context, kind, posted->done_ids);
  }
  StatusLine(context.window, ActionDoneMessage(failed, rows_without_number));
}

// The rest of a bulk command, once its button is disabled: the ids are those ticked after the
// token has come, since the window keeps working while it is fetched.
void ActOnTickedRows(Session& context, ItemActionKind kind) {
  const Result<std::string> token = FetchSellerToken(context);
  if (!token) {
    ReportNoToken(context, token.error());
  } else {
    TickedIds ticked = TickedItemIds(context.items);
    PostAndReport(context, kind, std::move(ticked.ids), token.value(), ticked.without_number);
  }
  Working(context, kind) = false;
  ShowButtons(context);
}

void ActOnItem(Session& context, ItemActionKind kind, std::string id) {
  std::string token = HeldSellerToken(context);
  if (token.empty()) {
    Result<std::string> fetched = FetchSellerToken(context);
    if (!fetched) {
      ReportNoToken(context, fetched.error());
      return;
    }
    token = std::move(fetched).value();
  }
  PostAndReport(context, kind, {std::move(id)}, token, 0);
}

void ActOnSelectedRow(Session& context, ItemActionKind kind, int row) {
  const std::optional<Item> item = context.items.At(row);
  if (!item || (kind == ActionDelete && !Confirmed(context, 1))) {
    return;
  }
  std::string id = ItemId(item->link);
  if (id.empty()) {
    StatusLine(context.window, ActionDoneMessage(0, 1));
    return;
  }
  context.workers.Start(
      [&context, kind, id = std::move(id)]() mutable { ActOnItem(context, kind, std::move(id)); });
}

// Claims the command's flag and disables its button while the worker acts.
void StartTickedRows(Session& context, ItemActionKind kind) {
  Working(context, kind) = true;
  ShowButtons(context);
  context.workers.Start([&context, kind] { ActOnTickedRows(context, kind); });
}

}  // namespace

void DeleteTickedRows(Session& context) {
  if (!CanAct(context, Button::kDelete) || NothingTicked(context) ||
      !Confirmed(context, TickedCount(context.items))) {
    return;
  }
  StatusLine(context.window, kDeletingMessage);
  StartTickedRows(context, ActionDelete);
}

void DelistTickedRows(Session& context) {
  if (!CanAct(context, Button::kDelist) || NothingTicked(context)) {
    return;
  }
  StatusLine(context.window, kDelistingMessage);
  StartTickedRows(context, ActionOffShelf);
}

void DeleteSelectedRow(Session& context, int row) {
  ActOnSelectedRow(context, ActionDelete, row);
}

void DelistSelectedRow(Session& context, int row) {
  ActOnSelectedRow(context, ActionOffShelf, row);
}

}  // namespace quorvane
