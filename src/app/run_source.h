#pragma once

#include <string>

#include "settings/settings.h"

namespace quorvane {

// Whose items a query run checks, as the last listing left it in ok.ini (GBK): the shop's address
// after a listing of the shop's pages, the seller account after one of the seller centre. A list
// read from a file has the source of the last listing before it, and "-" when no listing ever
// named one, so that its verdicts are still kept.
std::string RunSource(const SettingsFile& settings);

}  // namespace quorvane
