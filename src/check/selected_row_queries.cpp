#include "check/selected_row_queries.h"

#include <optional>

#include "check/item_check.h"
#include "check/search_url.h"

namespace quorvane {

void QuerySelectedRow(Session& context, int row) {
  if (row < 0 || row >= context.items.Count()) {
    return;
  }
  StartItemCheck(context, row + 1);
}

void OpenSearchInBrowser(Session& context, int row) {
  const std::optional<Item> item = context.items.At(row);
  if (!item) {
    return;
  }
  context.window.OpenInBrowser(SearchUrl(context.http.Hosts().search, item->title, item->price, 0));
}

}  // namespace quorvane
