#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/app_context.h"

namespace quorvane {

// What the seller centre's form is asked to do with the items; any value but ActionOffShelf
// deletes.
enum ItemActionKind : int {
  ActionDelete = 0,
  ActionOffShelf = 1,
};

inline constexpr std::size_t MaxIdsPerRequest = 20;

// Posts `ids` to the on-sale page, MaxIdsPerRequest from the front of the list a request, each
// after the reply to the one before, with the token held at the moment each batch is built; an
// empty list makes one post without ids. `ids` is empty afterwards. A post is done only when the
// seller centre itself answers it whole with a 2xx status; gives the number of posts that were
// not (failed in transport, or answered with any other status, a redirect included). UI thread.
int ItemAction(AppContext& context, std::vector<std::string>& ids, ItemActionKind kind);

}  // namespace quorvane
