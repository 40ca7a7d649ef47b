#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/marker_search.h"
#include "text/text_ops.h"

// A page and two markers from the input; every operation on them must stay inside the page and
// agree with the others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string left = input.ConsumeRandomLengthString(16);
  const std::string right = input.ConsumeRandomLengthString(16);
  const std::string page = input.ConsumeRemainingBytesAsString();

  const std::string between = quorvane::TextBetween(page, left, right);
  if (between.size() > page.size())
    std::abort();

  const std::size_t found = quorvane::FindMarker(page, left);
  if (found != std::string::npos && page.compare(found, left.size(), left) != 0)
    std::abort();

  std::size_t pieces_size = 0;
  for (std::string_view piece : quorvane::CutAtMarker(page, left.empty() ? "<" : left)) {
    pieces_size += piece.size();
  }
  if (pieces_size > page.size())
    std::abort();

  if (quorvane::PercentEncode(page).size() > 3 * page.size())
    std::abort();
  if (quorvane::PercentEncodeAll(page).size() != 3 * page.size())
    std::abort();
  if (quorvane::CleanTitle(page).size() > page.size())
    std::abort();
  return 0;
}
