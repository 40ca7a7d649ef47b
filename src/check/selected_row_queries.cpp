#include "check/selected_row_queries.h"

#include "check/item_check.h"
#include "check/search_url.h"

namespace quorvane {

void QuerySelectedRow(AppContext& context) {
  const int row = context.window.Table().SelectedRow();
  if (row < 0) {
    return;
  }
  ItemCheck(context, row + 1);
}

void OpenSearchInBrowser(AppContext& context) {
  ItemTable& table = context.window.Table();
  const int row = table.SelectedRow();
  if (row < 0) {
    return;
  }
  context.window.OpenInBrowser(SearchUrl(context.http.Hosts().search,
                                         table.GetCell(row, kColumnTitle),
                                         table.GetCell(row, kColumnPrice), 0));
}

}  // namespace quorvane
