#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace quorvane {

// What one exchange gave: the body (cut at its first zero byte) and, for the callers that must
// tell a network failure from an answer, how the transfer ended.
struct HttpReply {
  std::string body;
  long status = 0;                // HTTP status of the final response; 0 when none arrived
  bool transport_failed = false;  // no connection, TLS refused, time-out, reset, too large, a
                                  // redirect that may not or cannot be followed: not complete
  std::string final_url;          // absolute address of the final response; empty when none arrived
  std::string retry_after;  // the final response's Retry-After value as sent; empty when absent
};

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

struct HttpOptions {
  std::chrono::milliseconds connect_timeout{18000};
  std::chrono::milliseconds idle_timeout{18000};   // no byte sent or received for this long
  std::chrono::milliseconds total_timeout{60000};  // the whole request, redirects included
  long max_redirects = 10;
  std::string extra_ca_file;  // a PEM trusted besides the system's store (tests)
};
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
