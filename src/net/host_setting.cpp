/*
 * Turns a configured host into a base address, leaving the letters of a scheme it already has as
 * they were written.
 */
#include "net/host_setting.h"

#include <cstddef>

#include "text/ascii_case.h"

namespace quorvane {
std::string HostFromSetting(std::string_view setting, std::string_view fallback) {
  if (setting.empty()) {
    return std::string(fallback);
  }
  std::string host;
  std::size_t scheme_end = 0;
  if (StartsWithIgnoringCase(setting, "http://")) {
    scheme_end = 7;
  } else if (StartsWithIgnoringCase(setting, "https://")) {
    scheme_end = 8;
  } else {
    host = "http://";
    scheme_end = host.size();
  }
  host.append(setting);
  while (host.size() > scheme_end && host.back() == '/') {
    host.pop_back();
  }
  return host;
}

}  // namespace quorvane
