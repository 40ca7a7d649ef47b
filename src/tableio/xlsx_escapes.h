#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// A workbook's strings carry what XML cannot as "_xHHHH_" (the character U+HHHH): a control
// character as "_x001B_", and a text that itself reads "_x…_" with its "_" written "_x005F_".

// Writes "_x005F_" for the "_" that begins a text like "_x000D_", so that reading gives it back;
// control characters are left to the writer, which escapes them the same way.
std::string WithLiteralEscapesGuarded(std::string_view text);
// The text with every "_xHHHH_" below U+0080 made the character it stands for.
std::string WithEscapesDecoded(std::string text);

}  // namespace quorvane
