#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The base address a host setting names: `fallback` when the setting is empty, else the
// setting with "http://" put before it when it names no scheme ("http://" or "https://", in
// any case) and without trailing "/", so that a path can be appended directly.
std::string HostFromSetting(std::string_view setting, std::string_view fallback);

}  // namespace quorvane
