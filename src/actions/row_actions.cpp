#include "actions/row_actions.h"

#include <optional>
#include <string>
#include <vector>

#include "actions/action_messages.h"
#include "actions/item_action.h"
#include "actions/item_id.h"
#include "actions/seller_token.h"
#include "app/status_line.h"

namespace quorvane {
namespace {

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

// With no row ticked a bulk command only says it is done and makes sure its button works.
bool NothingTicked(Session& context, Button button) {
  if (context.items.AnyTicked()) {
    return false;
  }
  StatusLine(context.window, ActionDoneMessage(0));
  context.window.SetEnabled(button, true);
  return true;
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
  }
  StatusLine(context.window, ActionDoneMessage(failed, rows_without_number));
}

// The rest of a bulk command, once its button is disabled: the ids are those ticked after the
// token has come, since the window keeps working while it is fetched.
void ActOnTickedRows(Session& context, ItemActionKind kind, Button button) {
  const Result<std::string> token = FetchSellerToken(context);
  if (!token) {
    ReportNoToken(context, token.error());
  } else {
    TickedIds ticked = TickedItemIds(context.items);
    PostAndReport(context, kind, std::move(ticked.ids), token.value(), ticked.without_number);
  }
  context.window.SetEnabled(button, true);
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
  if (!item) {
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

void StartTickedRows(Session& context, ItemActionKind kind, Button button) {
  context.workers.Start([&context, kind, button] { ActOnTickedRows(context, kind, button); });
}

}  // namespace

void DeleteTickedRows(Session& context) {
  if (NothingTicked(context, Button::kDelete) || !context.window.ConfirmDelete()) {
    return;
  }
  context.window.SetEnabled(Button::kDelete, false);
  StatusLine(context.window, kDeletingMessage);
  StartTickedRows(context, ActionDelete, Button::kDelete);
}

void DelistTickedRows(Session& context) {
  if (NothingTicked(context, Button::kDelist)) {
    return;
  }
  StatusLine(context.window, kDelistingMessage);
  context.window.SetEnabled(Button::kDelist, false);
  StartTickedRows(context, ActionOffShelf, Button::kDelist);
}

void DeleteSelectedRow(Session& context, int row) {
  ActOnSelectedRow(context, ActionDelete, row);
}

void DelistSelectedRow(Session& context, int row) {
  ActOnSelectedRow(context, ActionOffShelf, row);
}

}  // namespace quorvane
