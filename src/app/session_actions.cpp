#include "app/session_actions.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "actions/item_action.h"
#include "actions/list_actions.h"
#include "app/button_states.h"
#include "app/session_token.h"
#include "app/status_line.h"
#include "text/gbk_codec.h"
#include "texts/action_texts.h"

namespace quorvane {
namespace {

void SayDone(Session& context, int failed_posts, int rows_without_number) {
  StatusLine(context.window, Utf8ToGbk(ActionDoneText(failed_posts, rows_without_number)));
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
  SayDone(context, 0, 0);
  ShowButtons(context);
  return true;
}

// Closes an action with "操作完毕..."; a post refused before anything was sent says why instead.
void Report(Session& context, const Result<ActionResult>& done) {
  if (!done) {
    ReportNoToken(context, done.error());
    return;
  }
  SayDone(context, done->failed_posts, done->rows_without_number);
}

// The rest of a bulk command, once its button is disabled: the ids are those ticked after the
// token has come, since the window keeps working while it is fetched.
void ActOnTickedRows(Session& context, ItemActionKind kind) {
  const Result<std::string> token = FetchHeldToken(context);
  if (!token) {
    ReportNoToken(context, token.error());
  } else {
    Report(context, ActOnTickedItems(context.http, context.items, kind, token.value()));
  }
  Working(context, kind) = false;
  ShowButtons(context);
}

void ActOnItem(Session& context, ItemActionKind kind, std::string id) {
  std::string token = HeldSellerToken(context);
  if (token.empty()) {
    Result<std::string> fetched = FetchHeldToken(context);
    if (!fetched) {
      ReportNoToken(context, fetched.error());
      return;
    }
    token = std::move(fetched).value();
  }
  Report(context, ActOnItems(context.http, context.items, kind, {std::move(id)}, token));
}

void ActOnSelectedRow(Session& context, DeleteQuestion* question, ItemActionKind kind, int row) {
  const std::optional<Item> item = context.items.At(row);
  if (!item || (question != nullptr && !question->ConfirmDelete(1))) {
    return;
  }
  std::string id = item->market_number;
  if (id.empty()) {
    SayDone(context, 0, 1);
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

void DeleteTickedRows(Session& context, DeleteQuestion& question) {
  if (!CanAct(context, Button::kDelete) || NothingTicked(context) ||
      !question.ConfirmDelete(TickedCount(context.items))) {
    return;
  }
  StatusLine(context.window, Utf8ToGbk(ActionTextOf(ActionText::kDeleting)));
  StartTickedRows(context, ActionDelete);
}

void DelistTickedRows(Session& context) {
  if (!CanAct(context, Button::kDelist) || NothingTicked(context)) {
    return;
  }
  StatusLine(context.window, Utf8ToGbk(ActionTextOf(ActionText::kDelisting)));
  StartTickedRows(context, ActionOffShelf);
}

void DeleteSelectedRow(Session& context, DeleteQuestion& question, int row) {
  ActOnSelectedRow(context, &question, ActionDelete, row);
}

void DelistSelectedRow(Session& context, int row) {
  ActOnSelectedRow(context, nullptr, ActionOffShelf, row);
}

}  // namespace quorvane
