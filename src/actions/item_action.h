#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "actions/action_result.h"
#include "net/http_client.h"
#include "outcome/result.h"

namespace quorvane {

// What the seller centre's form is asked to do with the items; any value but ActionOffShelf
// deletes.
enum ItemActionKind : int {
  ActionDelete = 0,
  ActionOffShelf = 1,
};

inline constexpr std::size_t MaxIdsPerRequest = 20;

// Posts `ids` to the on-sale page with `token`, MaxIdsPerRequest from the front of the list a
// request, each after the reply to the one before; an empty list makes one post without ids. A
// post is done only when the seller centre itself answers it whole with a 2xx status; the result
// counts those that were not (failed in transport, or answered with any other status, a redirect
// included). Without a token nothing is posted (kNoToken). Any thread.
Result<ActionResult> PostItemAction(HttpClient& http, ItemActionKind kind,
                                    std::vector<std::string> ids, std::string_view token);

}  // namespace quorvane
