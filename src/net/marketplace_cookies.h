#pragma once

#include <vector>

#include "net/web_cookie.h"

namespace quorvane {

// The cookies the marketplace's own hosts receive (the login, search and seller-centre hosts as
// set), by the browser's domain rule: a domain cookie (".taobao.com") for that domain and every
// host under it, any other for its host alone. A cookie of any other site is left out.
std::vector<WebCookie> MarketplaceCookies(const std::vector<WebCookie>& cookies);

}  // namespace quorvane
