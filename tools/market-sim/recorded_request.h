#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "header_field.h"

namespace quorvane::sim {

// One request exactly as it arrived.
struct RecordedRequest {
  std::string method;
  std::string target;                // path and query as on the request line, undecoded
  std::string version;               // "HTTP/1.1"
  std::vector<HeaderField> headers;  // in arrival order
  std::string body;

  std::string Path() const;   // target up to "?"
  std::string Query() const;  // target after "?", "" when none
  // Value of a query key, percent-decoded to raw bytes; "" when absent.
  std::string QueryValue(std::string_view key) const;
  // First header of that name (ignoring case); "" when absent.
  std::string Header(std::string_view name) const;
  // The value of one cookie sent in the Cookie header; "" when absent.
  std::string Cookie(std::string_view name) const;
};

// Every value of `key` in a form or query text ("a=1&b=2"), in order, percent-decoded to raw
// bytes ("+" is a space).
std::vector<std::string> FormValues(std::string_view form, std::string_view key);

}  // namespace quorvane::sim
