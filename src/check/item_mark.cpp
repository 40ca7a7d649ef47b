#include "check/item_mark.h"

#include "text/gbk_boundary.h"
#include "text/marker_search.h"

namespace quorvane {
namespace {

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

// Whether the mark at `at` is the tail of a longer name ("skuId=", "nid=", "user_id="), which
// names something else: true when the character before it is a single ASCII letter, digit or "_".
bool ContinuesAName(std::string_view page, std::size_t at) {
  if (at == 0) {
    return false;
  }
  const char before = page[at - 1];
  const bool name_byte = IsDigit(before) || before == '_' || (before >= 'a' && before <= 'z') ||
                         (before >= 'A' && before <= 'Z');
  // A letter may also be the second byte of a two-byte character, which ends no name.
  return name_byte && gbk::BoundaryAtOrBefore(page, 0, at - 1) == at - 1;
}

}  // namespace

std::string ItemMark(std::string_view number) {
  return number.empty() ? std::string() : "id=" + std::string(number);
}

bool PageHoldsMark(std::string_view page, std::string_view mark) {
  for (std::size_t at = FindMarker(page, mark); at != std::string_view::npos;
       at = FindMarker(page, mark, at + mark.size())) {
    const std::size_t after = at + mark.size();
    if ((after == page.size() || !IsDigit(page[after])) && !ContinuesAName(page, at)) {
      return true;
    }
  }
  return false;
}

}  // namespace quorvane
