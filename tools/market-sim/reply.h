#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fault.h"
#include "header_field.h"

namespace quorvane::sim {

struct Reply {
  int status = 200;
  std::vector<HeaderField> headers;  // e.g. Set-Cookie, Location, Content-Type
  std::string body;
  // A fault the route itself asks for on this answer (say, the results of an item whose search
  // breaks off), applied as an injected one would be; an injected fault goes first. Faults
  // decided before the route runs (latency, error status, redirects) are not taken from here.
  std::optional<Fault> fault{};
};

}  // namespace quorvane::sim
