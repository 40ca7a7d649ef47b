#include "actions/row_actions.h"

#include <string>
#include <vector>

#include "actions/item_action.h"
#include "actions/item_id.h"
#include "actions/seller_token.h"
#include "app/status_line.h"
#include "net/gbk_literal.h"

namespace quorvane {
namespace {

inline const GbkLiteral kDeleting{"正在操作删除宝贝..."};
inline const GbkLiteral kDelisting{"正在操作下架宝贝..."};
inline const GbkLiteral kDone{"操作完毕..."};
inline const GbkLiteral kFailedRequests{"（"};
inline const GbkLiteral kFailedRequestsSuffix{"个请求失败）"};
inline const GbkLiteral kNoToken{"操作失败：未获取到令牌，请先登陆..."};

std::string DoneMessage(int failed_posts) {
  if (failed_posts == 0) {
    return kDone.gbk();
  }
  return kDone.gbk() + kFailedRequests.gbk() + std::to_string(failed_posts) +
         kFailedRequestsSuffix.gbk();
}

std::vector<std::string> TickedItemIds(ItemTable& table) {
  std::vector<std::string> ids;
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    if (table.IsTicked(row)) {
      ids.push_back(ItemId(table.GetCell(row, kColumnLink)));
    }
  }
  return ids;
}

// With no row ticked a bulk command only says it is done and makes sure its button works.
bool NothingTicked(AppContext& context, Button button) {
  if (AnyRowTicked(context.window.Table())) {
    return false;
  }
  StatusLine(context.window, kDone);
  context.window.SetEnabled(button, true);
  return true;
}

// The rest of a bulk command, once its button is disabled: the ids are those ticked after the
// token has come, since the window keeps working while it is fetched.
void ActOnTickedRows(AppContext& context, ItemActionKind kind, Button button) {
  Window& window = context.window;
  FetchSellerToken(context);
  if (context.seller_token.empty()) {
    StatusLine(window, kNoToken);
  } else {
    std::vector<std::string> ids = TickedItemIds(window.Table());
    StatusLine(window, DoneMessage(ItemAction(context, ids, kind)));
  }
  window.SetEnabled(button, true);
}

void ActOnSelectedRow(AppContext& context, ItemActionKind kind) {
  ItemTable& table = context.window.Table();
  const int row = table.SelectedRow();
  if (row < 0) {
    return;
  }
  std::vector<std::string> ids = {ItemId(table.GetCell(row, kColumnLink))};
  if (context.seller_token.empty()) {
    FetchSellerToken(context);
  }
  if (context.seller_token.empty()) {
    StatusLine(context.window, kNoToken);
    return;
  }
  ItemAction(context, ids, kind);
}

}  // namespace

bool AnyRowTicked(ItemTable& table) {
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    if (table.IsTicked(row)) {
      return true;
    }
  }
  return false;
}

void DeleteTickedRows(AppContext& context) {
  if (NothingTicked(context, Button::kDelete) || !context.window.ConfirmDelete()) {
    return;
  }
  context.window.SetEnabled(Button::kDelete, false);
  StatusLine(context.window, kDeleting);
  ActOnTickedRows(context, ActionDelete, Button::kDelete);
}

void DelistTickedRows(AppContext& context) {
  if (NothingTicked(context, Button::kDelist)) {
    return;
  }
  StatusLine(context.window, kDelisting);
  context.window.SetEnabled(Button::kDelist, false);
  ActOnTickedRows(context, ActionOffShelf, Button::kDelist);
}

void DeleteSelectedRow(AppContext& context) {
  ActOnSelectedRow(context, ActionDelete);
}

void DelistSelectedRow(AppContext& context) {
  ActOnSelectedRow(context, ActionOffShelf);
}

}  // namespace quorvane
