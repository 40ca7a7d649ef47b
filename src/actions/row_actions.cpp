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
bool NothingTicked(AppContext& context, Button button) {
  if (context.items.AnyTicked()) {
    return false;
  }
  StatusLine(context.window, ActionDoneMessage(0));
  context.window.SetEnabled(button, true);
  return true;
}

// The rest of a bulk command, once its button is disabled: the ids are those ticked after the
// token has come, since the window keeps working while it is fetched.
void ActOnTickedRows(AppContext& context, ItemActionKind kind, Button button) {
  Window& window = context.window;
  const bool refused = FetchSellerToken(context);
  if (context.seller_token.empty()) {
    if (!refused) {
      StatusLine(window, kNoTokenMessage);
    }
  } else {
    TickedIds ticked = TickedItemIds(context.items);
    const int failed = ticked.ids.empty() ? 0 : ItemAction(context, ticked.ids, kind);
    StatusLine(window, ActionDoneMessage(failed, ticked.without_number));
  }
  window.SetEnabled(button, true);
}

void ActOnSelectedRow(AppContext& context, ItemActionKind kind, int row) {
  const std::optional<Item> item = context.items.At(row);
  if (!item) {
    return;
  }
  std::vector<std::string> ids = {ItemId(item->link)};
  if (ids.front().empty()) {
    StatusLine(context.window, ActionDoneMessage(0, 1));
    return;
  }
  if (context.seller_token.empty() && FetchSellerToken(context)) {
    return;
  }
  if (context.seller_token.empty()) {
    StatusLine(context.window, kNoTokenMessage);
    return;
  }
  StatusLine(context.window, ActionDoneMessage(ItemAction(context, ids, kind)));
}

}  // namespace

void DeleteTickedRows(AppContext& context) {
  if (NothingTicked(context, Button::kDelete) || !context.window.ConfirmDelete()) {
    return;
  }
  context.window.SetEnabled(Button::kDelete, false);
  StatusLine(context.window, kDeletingMessage);
  ActOnTickedRows(context, ActionDelete, Button::kDelete);
}

void DelistTickedRows(AppContext& context) {
  if (NothingTicked(context, Button::kDelist)) {
    return;
  }
  StatusLine(context.window, kDelistingMessage);
  context.window.SetEnabled(Button::kDelist, false);
  ActOnTickedRows(context, ActionOffShelf, Button::kDelist);
}

void DeleteSelectedRow(AppContext& context, int row) {
  ActOnSelectedRow(context, ActionDelete, row);
}

void DelistSelectedRow(AppContext& context, int row) {
  ActOnSelectedRow(context, ActionOffShelf, row);
}

}  // namespace quorvane
