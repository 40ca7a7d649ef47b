#pragma once

#include <vector>

#include "net/market_hosts.h"
#include "net/web_cookie.h"

namespace quorvane {

// The cookies the marketplace's own hosts receive (the login, search and seller-centre hosts of
// `hosts`), by the browser's domain rule: a domain cookie (".taobao.com") for that domain and every
// host under it, any other for its host alone. A cookie of any other site is left out.
std::vector<WebCookie> MarketplaceCookies(const MarketHosts& hosts,
                                          const std::vector<WebCookie>& cookies);

}  // namespace quorvane
