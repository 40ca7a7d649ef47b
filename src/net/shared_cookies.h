#pragma once

#include <vector>

#include "net/web_cookie.h"

namespace quorvane {

// Gives libcurl's cookie list command `command` ("ALL", "FLUSH", a Netscape cookie line) to the
// cookie store every transfer of the process shares.
void SharedCookieCommand(const char* command);

// Puts the cookies into that store, each replacing the one of its name, domain and path; those
// that cannot travel as a Netscape line are left out.
void AddSharedCookies(const std::vector<WebCookie>& cookies);

}  // namespace quorvane
