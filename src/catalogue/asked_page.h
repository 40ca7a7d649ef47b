#pragma once

#include <string_view>

#include "net/http_reply.h"

namespace quorvane {

// Whether `reply` is the listing page asked for at `url`: whole, with status 200, and from the
// origin asked. A plain http address answered over https by the same host on the default ports
// counts as its own origin, since the marketplace moves every plain page there; `url` may have no
// scheme (a typed shop address), and is then taken as the engine reads it.
bool IsTheAskedPage(std::string_view url, const HttpReply& reply);

}  // namespace quorvane
