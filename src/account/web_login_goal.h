#pragma once

#include <string>
#include <string_view>

#include "net/market_hosts.h"

namespace quorvane {

// The page the web login window opens: the login host's login page.
std::string WebLoginAddress(const MarketHosts& hosts);

// Whether a page the web login window has reached at `url` is the seller centre's: it is on the
// seller centre's origin and is not the login page itself (which a marketplace serving both from
// one origin would otherwise end the login on before it began).
bool IsSellerCentrePage(const MarketHosts& hosts, std::string_view url);

// What a page that a login has reached carries: the marker of the logged-in page.
inline constexpr std::string_view kLoggedInMarker = "menu-bd-panel";

}  // namespace quorvane
