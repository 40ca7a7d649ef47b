#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// GBK text with the HTML character references of a page decoded: the named ones of HTML 4
// ("&amp;", "&lt;", "&nbsp;", "&hellip;", ...) and the numeric ones ("&#20013;", "&#x4E2D;"),
// each ended by ";". A reference whose character GBK cannot hold, one that names no character
// or the zero character, and one that is not closed stay as they are written. One pass: what a
// reference turns into is not read again ("&amp;lt;" gives "&lt;").
std::string DecodeCharacterReferences(std::string_view gbk);

}  // namespace quorvane
