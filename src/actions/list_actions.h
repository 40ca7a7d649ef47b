#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "actions/action_result.h"
#include "actions/item_action.h"
#include "items/item_list.h"
#include "net/http_client.h"
#include "outcome/result.h"

namespace quorvane {

// Posts `ids` with `token` as PostItemAction does; the rows of `items` whose items the seller
// centre did act on then lose their tick and show what was done, while those of a post that
// failed stay as they were. No ids posts nothing. Any thread.
Result<ActionResult> ActOnItems(HttpClient& http, ItemList& items, ItemActionKind kind,
                                std::vector<std::string> ids, std::string_view token);

// ActOnItems for the ticked rows of `items`, read now; ticked rows whose link names no item are
// counted, not posted. Any thread.
Result<ActionResult> ActOnTickedItems(HttpClient& http, ItemList& items, ItemActionKind kind,
                                      std::string_view token);

}  // namespace quorvane
