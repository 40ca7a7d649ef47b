#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane::sim {

// The page a query value asks for: the number its leading digits make, 1 when there are none.
int RequestedPage(std::string_view value);
// How many pages `items` items fill at `page_size` a page (at least one a page); an empty list
// still has its one page.
int PageCount(std::size_t items, int page_size);

}  // namespace quorvane::sim
