#pragma once

#include <string_view>

namespace quorvane {

// Case in the ASCII sense only, whatever the locale: 'A'-'Z' fold to 'a'-'z' and every other
// byte stays as it is, so no byte of 0x80 or above ever changes. These compare bytes one by one;
// text whose two-byte characters may hold a byte that looks like a letter steps over them itself
// (see ini_text.cpp, url_parts.cpp).
char FoldAscii(char c);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace quorvane
