#include "net/endpoints.h"

#include <cstdlib>

#include "net/host_setting.h"

namespace quorvane {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) {
      return false;
    }
  }
  return true;
}

std::string HostFromEnvironment(const char* variable, std::string_view fallback) {
  const char* value = std::getenv(variable);
  return HostFromSetting(value != nullptr ? value : "", fallback);
}

}  // namespace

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

const std::string& LoginHost() {
  static const std::string host =
      HostFromEnvironment("QUORVANE_LOGIN_HOST", "https://login.taobao.com");
  return host;
}

const std::string& SearchHost() {
  static const std::string host =
      HostFromEnvironment("QUORVANE_SEARCH_HOST", "https://s.taobao.com");
  return host;
}

const std::string& SellerCentreHost() {
  static const std::string host =
      HostFromEnvironment("QUORVANE_SELLER_HOST", "https://sell.taobao.com");
  return host;
}

}  // namespace quorvane
