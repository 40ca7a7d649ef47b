#pragma once

#include <string>

namespace quorvane {

// What one exchange gave: the body (cut at its first zero byte) and, for the callers that must
// tell a network failure from an answer, how the transfer ended.
struct HttpReply {
  std::string body;
  long status = 0;                // HTTP status of the final response; 0 when none arrived
  bool transport_failed = false;  // no connection, TLS refused, time-out, reset, too large, a
                                  // redirect that may not or cannot be followed: not complete
  bool cancelled = false;         // ended (and failed) because its client was stopped
  std::string final_url;          // absolute address of the final response; empty when none arrived
  std::string retry_after;  // the final response's Retry-After value as sent; empty when absent
};

}  // namespace quorvane
