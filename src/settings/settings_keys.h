#pragma once

#include <string_view>

namespace quorvane {

// Where ok.ini keeps what the window and the terminal remember between runs: one section and
// its keys, named as the file has always named them.
inline constexpr std::string_view kSettingsSection = "taobao";
inline constexpr std::string_view kUserNameKey = "name";      // the seller account, GBK
inline constexpr std::string_view kPasswordKey = "pass";      // the sealed, scrambled password
inline constexpr std::string_view kShopAddressKey = "tburl";  // the shop's address as typed
inline constexpr std::string_view kShopSourceKey = "dx";      // "1": shop pages, "0": seller centre

}  // namespace quorvane
