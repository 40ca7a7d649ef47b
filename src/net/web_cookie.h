#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

// One cookie as a browser holds it, handed from the login window to the engine as plain data.
struct WebCookie {
  std::string name;
  std::string value;
  std::string domain;  // ".taobao.com" covers the subdomains too; "login.taobao.com" only that host
  std::string path = "/";
  std::int64_t expiry = 0;  // seconds since the epoch; 0 for a cookie that ends with the session
  bool secure = false;
  bool http_only = false;

  bool operator==(const WebCookie&) const = default;
};

}  // namespace quorvane
