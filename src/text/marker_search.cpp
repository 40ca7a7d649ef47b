#include "text/marker_search.h"

#include "text/gbk_boundary.h"

namespace quorvane {

std::size_t FindMarker(std::string_view text, std::string_view marker, std::size_t from) {
  if (marker.empty() || from > text.size()) {
    return std::string_view::npos;
  }
  // Candidates come from the byte search; each is then tested against the character
  // boundaries, scanning back no further than the last position already settled.
  std::size_t known = from;
  for (std::size_t at = text.find(marker, from); at != std::string_view::npos;
       at = text.find(marker, known)) {
    if (gbk::BoundaryAtOrBefore(text, known, at) == at) {
      return at;
    }
    known = at + 1;  // `at` is the second byte of a character, so the next one begins here
  }
  return std::string_view::npos;
}

bool ContainsMarker(std::string_view text, std::string_view marker) {
  return FindMarker(text, marker) != std::string_view::npos;
}

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
  const std::size_t left_at = FindMarker(text, left);
  if (left_at == std::string_view::npos) {
    return {};
  }
  const std::size_t begin = left_at + left.size();
  const std::size_t right_at = FindMarker(text, right, begin);
  if (right_at == std::string_view::npos) {
    return {};
  }
  return std::string(text.substr(begin, right_at - begin));
}

std::vector<std::string_view> CutAtMarker(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) {
    return pieces;
  }
  std::size_t start = 0;
  for (std::size_t at = FindMarker(text, separator); at != std::string_view::npos;
       at = FindMarker(text, separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  if (start < text.size()) {
    pieces.push_back(text.substr(start));
  }
  return pieces;
}

}  // namespace quorvane
