#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The one conversion between the core's GBK bytes and the UTF-8 of the front ends and of our
// source files. Bytes that do not convert become U+FFFD (to UTF-8) or '?' (to GBK), so a bad
// page or a bad terminal never stops a conversion.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
// The GBK bytes of `utf8` only when every character has them: nothing for text that would come
// out with '?' in places (a name or password must reach the marketplace as it was typed).
std::optional<std::string> Utf8ToGbkExactly(std::string_view utf8);

}  // namespace quorvane
