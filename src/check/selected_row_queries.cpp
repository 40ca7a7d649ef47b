#include "check/selected_row_queries.h"

#include "check/item_check.h"
#include "check/search_url.h"

namespace quorvane {

void QuerySelectedRow(AppContext& context) {
  const int index = context.window.Table().SelectedRow();
  if (index < 0) {
    return;
  }
  ItemCheck(context, index + 1);
}

void OpenSearchInBrowser(AppContext& context) {
  ItemTable& table = context.window.Table();
  const int index = table.SelectedRow();
  if (index < 0) {
    return;
  }
  context.window.OpenInBrowser(
      SearchUrl(table.GetCell(index, kColumnTitle), table.GetCell(index, kColumnPrice), 0));
}

}  // namespace quorvane
