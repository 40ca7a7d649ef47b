#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// GBK text, its characters as text/gbk_boundary.h defines them (a lead byte 0x81-0xFE and the
// byte after it, when that can follow it; 0x80 is the euro sign on its own).

// ASCII letters and digits stay, every other byte becomes %XX (upper-case hex).
std::string PercentEncode(std::string_view text);
// Every byte becomes %XX.
std::string PercentEncodeAll(std::string_view text);

// Leading and trailing half-width (20) and full-width (A1 A1) spaces removed, each recognised
// only where a character begins.
std::string TrimSpaces(std::string_view text);
// Every TAB, LF and CR removed (no such byte is ever the second byte of a character), then
// TrimSpaces.
std::string CleanTitle(std::string_view text);

}  // namespace quorvane
