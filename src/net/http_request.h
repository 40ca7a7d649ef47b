#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "net/http_options.h"
#include "net/http_reply.h"

namespace quorvane {

// Whether a redirect is followed (to the final answer) or is itself the answer. A post that must
// be carried out by the host it was sent to, and only once, follows none.
enum class Redirects { kFollow, kDoNotFollow };

// One HTTP/1.1 request. `method` is "POST" (any case) or else GET; `body` is sent only with
// POST. The cookie store is shared by every call of the process, on any thread.
HttpReply HttpExchange(std::string_view url, std::string_view method = "GET",
                       std::string_view body = {}, Redirects redirects = Redirects::kFollow);
// The same, giving only the body: empty when the request failed.
std::string HttpRequest(std::string_view url, std::string_view method = "GET",
                        std::string_view body = {});

// Process-wide; tests shorten the time-outs. Applies to requests started afterwards.
void SetHttpOptions(const HttpOptions& options);
HttpOptions CurrentHttpOptions();

// Lets the UI thread's pending events run while a request made on that thread waits for the
// network. The pump is called only on the thread that installs it; other threads just wait.
void InstallUiEventPump(std::function<void()> pump);

// Waits `pause` before a request is asked again; on the thread with a pump its events keep
// running meanwhile, as they do while a reply is read.
void PauseBetweenRequests(std::chrono::milliseconds pause);

// Forgets every cookie of the process.
void ClearHttpCookies();

}  // namespace quorvane
