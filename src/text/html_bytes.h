#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// How a page's own bytes travel through libxml2's HTML parser and back, for the readers of this
// module: each byte one character of the same value (control bytes other than the blanks as
// private-use characters, which the parser would otherwise drop), and "&" as "&amp;", so that
// the parser decodes no reference itself.
std::string ParserInput(std::string_view page);
// The page's bytes of a text the parser gives (its UTF-8), appended to `bytes`.
void AppendPageBytes(std::string& bytes, const unsigned char* utf8);
// The same for a text of `length` bytes, not ended by a zero.
void AppendPageBytes(std::string& bytes, const unsigned char* utf8, std::size_t length);
std::string PageBytes(const unsigned char* utf8);

// Whether the blank-separated `names` (a class attribute) hold `token`.
bool HoldsName(std::string_view names, std::string_view token);

// The parser's options for every page: recover from anything, say nothing, fetch nothing, and
// take the bytes as ParserInput gave them whatever the page says of its encoding.
int HtmlParseOptions();

}  // namespace quorvane
