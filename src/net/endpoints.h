#pragma once

#include <string>

namespace quorvane {

// Base addresses (scheme and host, no trailing "/") of the marketplace's hosts: the defaults, or
// QUORVANE_LOGIN_HOST, QUORVANE_SEARCH_HOST, QUORVANE_SELLER_HOST from the environment (a value
// without scheme means http://, an empty one the default; trailing "/" is dropped). Read once,
// on first use, from any thread.
const std::string& LoginHost();
const std::string& SearchHost();
const std::string& SellerCentreHost();

}  // namespace quorvane
