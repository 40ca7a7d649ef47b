#include "app/selected_row_queries.h"

#include <optional>
#include <utility>

#include "app/row_checks.h"
#include "app/status_line.h"
#include "check/search_url.h"
#include "texts/run_texts.h"

namespace quorvane {

void QuerySelectedRow(Session& context, int row, SingleQueryDone done) {
  const std::optional<Item> item = context.items.At(row);
  if (!item) {
    return;
  }
  StatusLine(context.window, SingleQueryFrame(), item->title);
  StartSingleCheck(context, row + 1, std::move(done));
}

void OpenSearchInBrowser(Session& context, int row) {
  const std::optional<Item> item = context.items.At(row);
  if (!item) {
    return;
  }
  const std::string address = SearchUrl(context.http.Hosts().search, item->title, item->price, 0);
  if (context.window_controls == nullptr || !context.window_controls->OpenInBrowser(address)) {
    StatusLine(context.window, NoBrowserFrame(), address);
  }
}

}  // namespace quorvane
