/*
 * Settles each host from its environment variable or its built-in default. The function-local
 * statics keep the result, so a variable changed after the first call has no effect.
 */
#include "net/endpoints.h"

#include <cstdlib>

#include "net/host_setting.h"

namespace quorvane {
namespace {

std::string HostFromEnvironment(const char* variable, std::string_view fallback) {
  const char* value = std::getenv(variable);
  // A string_view cannot be made from a null pointer, so an unset variable is passed on as an
  // empty one.
  return HostFromSetting(value != nullptr ? value : "", fallback);
}

}  // namespace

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
