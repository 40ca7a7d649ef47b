#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// GBK or UTF-8 text as a page writes it, in an element or a quoted attribute: "&", "<", ">",
// '"' and "'" as character references ("&amp;", "&lt;", "&gt;", "&quot;", "&#39;"), every other
// byte as it is.
std::string HtmlText(std::string_view text);

}  // namespace quorvane
