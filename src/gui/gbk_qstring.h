#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The window shows and edits QStrings while the core speaks GBK: every crossing goes through
// the one GBK codec, by way of UTF-8.
QString FromGbk(std::string_view gbk);
std::string ToGbk(const QString& text);
// Nothing when a character of `text` has no GBK form (ToGbk would put "?" there).
std::optional<std::string> ToGbkExactly(const QString& text);

}  // namespace quorvane
