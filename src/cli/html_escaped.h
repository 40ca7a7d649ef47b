#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// UTF-8 text as it may stand in HTML or SVG, in an element or a quoted attribute: & < > " and '
// become character references.
std::string HtmlEscaped(std::string_view text);

}  // namespace quorvane
