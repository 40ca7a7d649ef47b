#pragma once

#include <string>
#include <vector>

namespace quorvane {

// What the seller centre made of the posts of one action.
struct ActionResult {
  int posts = 0;
  // Posts that failed in transport or were not answered with a 2xx status.
  int failed_posts = 0;
  // The ids of the posts that were done, in the order they were posted.
  std::vector<std::string> done_ids;
  // Rows chosen whose link names no item: nothing the seller centre could act on, left alone.
  int rows_without_number = 0;
};

}  // namespace quorvane
