#pragma once

#include <curl/curl.h>

namespace quorvane {

// The state every transfer of the process shares: the cookie store (so the login's cookies reach
// every later request, from any thread), the DNS cache and the TLS sessions. Connections are not
// shared: libcurl cannot share its connection cache between concurrent threads. Created on first
// use, together with libcurl's global set-up, and never destroyed, so that workers still running
// while the process ends never find it gone. Null when libcurl could not be set up.
CURLSH* CurlShare();

}  // namespace quorvane
