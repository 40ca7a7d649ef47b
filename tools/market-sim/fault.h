#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "header_field.h"

namespace quorvane::sim {

enum class FaultKind {
  kResetMidBody,  // send `at_byte` bytes of the body, then drop the connection
  kStall,         // send `at_byte` bytes, then send nothing for `delay`
  kErrorStatus,   // answer `status` with `body` (any status, 200 for a short page) and `headers`
  kRedirect,      // `redirect_status` (302 unless set) to `location`, with `headers`
  kRedirectLoop,  // 302 to the request's own target, for ever
  kZeroByte,      // the route's body with a zero byte inserted at `at_byte`
  kLatency,       // wait `delay` before answering normally
  kHugeBody,      // the route's body padded to `size` bytes
  kInvalidGbk,    // the route's body with bytes no GBK text holds inserted at `at_byte`
  kEndlessBody,   // the route's body, then spaces for ever: chunked, without Content-Length
  kDrip,          // the route's body one byte at a time, `delay` between two bytes
};

struct Fault {
  FaultKind kind = FaultKind::kErrorStatus;
  int status = 500;
  std::string body{};
  std::string location{};
  int redirect_status = 302;
  std::vector<HeaderField> headers{};  // sent with an error status or a redirect (Retry-After)
  std::size_t at_byte = 0;
  std::size_t size = 0;
  std::chrono::milliseconds delay{0};
  int times = -1;  // how many requests it hits; -1 for all
  int skip = 0;    // how many of its requests pass unharmed before it starts to hit
};

}  // namespace quorvane::sim
