#include "net/http_transfer.h"

#include <algorithm>
#include <vector>

#include "net/curl_url.h"
#include "net/url_origin.h"
#include "net/url_parts.h"
#include "text/ascii_case.h"

namespace quorvane {
namespace {

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr char kAccept[] =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*";
constexpr char kAcceptLanguage[] = "Accept-Language: zh-cn";
constexpr char kFormType[] = "Content-Type: application/x-www-form-urlencoded";
// Real pages stay under 2 MB; a body that goes on past this is no page.
constexpr std::size_t kMaxBodyBytes = std::size_t{32} << 20;
// libcurl's own timers and the idle limit bound each wait; this only caps it.
constexpr std::chrono::milliseconds kLongestWait{1000};

bool IsPost(std::string_view method) {
  return EqualsIgnoringCase(method, "POST");
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The browser's header block in its order. The entries ending in ":" send nothing: they stop
// libcurl from adding a header the block leaves out. A POST's Content-Length is left to libcurl,
// which writes it right after these lines, in the same form.
curl_slist* HeaderBlock(std::string_view referer, bool post_with_body) {
  std::vector<std::string> lines = {kAccept, "Referer: " + std::string(referer), kAcceptLanguage};
  if (post_with_body) {
    lines.emplace_back(kFormType);
  } else {
    lines.emplace_back("Content-Type:");
    lines.emplace_back("Content-Length:");
  }
  lines.emplace_back("Expect:");
  curl_slist* list = nullptr;
  for (const std::string& line : lines) {
    curl_slist* longer = curl_slist_append(list, line.c_str());
    if (longer == nullptr) {
      curl_slist_free_all(list);
      return nullptr;
    }
    list = longer;
  }
  return list;
}

long Milliseconds(std::chrono::steady_clock::duration duration) {
  return static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(duration).count());
}

}  // namespace

HttpTransfer::HttpTransfer(CURLSH* share, CurlLoop& loop, std::string_view url,
                           std::string_view method, std::string_view body, Redirects redirects,
                           const HttpOptions& options, StopSignal& stop)
    : loop_(loop),
      url_(url.substr(0, url.find('\0'))),
      first_address_(CurlUrl(url_)),
      first_origin_(UrlOrigin(first_address_)),
      body_(body),
      redirects_(redirects),
      options_(options),
      stop_(stop) {
  if (!first_address_.empty() && !Prepare(share, method)) {
    curl_easy_cleanup(easy_);
    easy_ = nullptr;
  }
}

HttpTransfer::~HttpTransfer() {
  if (easy_ != nullptr)
    curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

bool HttpTransfer::Prepare(CURLSH* share, std::string_view method) {
  easy_ = curl_easy_init();
  if (share == nullptr || easy_ == nullptr)
    return false;
  post_ = IsPost(method);

  bool ok = true;
  const auto set = [&](CURLoption option, auto value) {
    ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK;
  };
  set(CURLOPT_SHARE, share);
  set(CURLOPT_COOKIEFILE, "");  // the share holds the cookies; this turns their use on
  set(CURLOPT_PATH_AS_IS, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  set(CURLOPT_PROXY, "");
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_USERAGENT, kUserAgent);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connect_timeout.count()));
  if (!options_.extra_ca_file.empty()) {
    // Replaces only the bundle file: the system's certificate directory stays trusted.
    set(CURLOPT_CAINFO, options_.extra_ca_file.c_str());
  }
  if (post_) {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    set(CURLOPT_POSTFIELDS, body_.data());
  }
  set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Receive);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_PREREQFUNCTION, &HttpTransfer::ConnectionReady);
  set(CURLOPT_PREREQDATA, this);
  set(CURLOPT_XFERINFOFUNCTION, &HttpTransfer::Progress);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_NOPROGRESS, 0L);
  return ok;
}

HttpReply HttpTransfer::Run() {
  if (easy_ == nullptr || stop_.Requested())
    return Finish(true);
  deadline_ = std::chrono::steady_clock::now() + options_.total_timeout;
  std::string address = first_address_;
  for (long followed = 0;; ++followed) {
    if (RunHop(address) != CURLE_OK)
      return Finish(true);
    std::optional<std::string> next = NextHop();
    if (!next)
      return Finish(false);
    if (next->empty() || followed == options_.max_redirects)
      return Finish(true);
    address = std::move(*next);
  }
}

CURLcode HttpTransfer::RunHop(const std::string& address) {
  const auto left = deadline_ - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero())
    return CURLE_OPERATION_TIMEDOUT;
  // As a browser's default referrer policy has it: the address itself to its own origin, only
  // its origin to any other, so that no query of it leaves its host.
  const bool own_origin = UrlOrigin(address) == first_origin_;
  curl_slist* headers = HeaderBlock(own_origin ? url_ : first_origin_, post_ && !body_.empty());
  if (headers == nullptr)
    return CURLE_OUT_OF_MEMORY;
  curl_slist_free_all(headers_);
  headers_ = headers;
  if (curl_easy_setopt(easy_, CURLOPT_URL, address.c_str()) != CURLE_OK ||
      curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_) != CURLE_OK ||
      curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, std::max(1L, Milliseconds(left))) != CURLE_OK)
    return CURLE_FAILED_INIT;

  received_.clear();
  connected_ = false;
  downloaded_ = 0;
  uploaded_ = 0;
  last_move_ = std::chrono::steady_clock::now();
  return loop_.Run(
      easy_, [this] { return WaitMilliseconds(); }, stop_);
}

std::optional<std::string> HttpTransfer::NextHop() {
  long status = 0;
  char* location = nullptr;
  if (redirects_ == Redirects::kDoNotFollow ||
      curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
      !IsRedirect(status) ||
      curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr)
    return std::nullopt;
  // A request made over https never goes on over plain http, where it would travel in clear.
  if (UrlSchemeOf(first_address_) == UrlScheme::kHttps &&
      UrlSchemeOf(location) != UrlScheme::kHttps)
    return std::string();
  // As browsers do: a post sent on by 301, 302 or 303 becomes a GET without body; 307 and 308
  // send it again as it was.
  if (post_ && status <= 303) {
    post_ = false;
    if (curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L) != CURLE_OK)
      return std::string();
  }
  return UrlNamesScheme(location) ? CurlUrl(location) : std::string();
}

int HttpTransfer::WaitMilliseconds() const {
  const auto wait =
      Milliseconds(options_.idle_timeout - (std::chrono::steady_clock::now() - last_move_));
  return static_cast<int>(std::clamp<long>(wait, 1, kLongestWait.count()));
}

HttpReply HttpTransfer::Finish(bool failed) {
  HttpReply reply;
  reply.transport_failed = failed;
  reply.cancelled = failed && stop_.Requested();
  if (easy_ != nullptr) {
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &reply.status);
    char* address = nullptr;
    if (reply.status != 0 &&
        curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &address) == CURLE_OK &&
        address != nullptr)
      reply.final_url = address;
    curl_header* retry_after = nullptr;
    if (reply.status != 0 &&
        curl_easy_header(easy_, "Retry-After", 0, CURLH_HEADER, -1, &retry_after) == CURLHE_OK)
      reply.retry_after = retry_after->value;
  }
  reply.body = std::move(received_);
  reply.body.resize(std::min(reply.body.size(), reply.body.find('\0')));
  return reply;
}

// Called from libcurl's C frames: nothing may be thrown through them, so a body that cannot be
// held, in size or in memory, ends the transfer as failed.
std::size_t HttpTransfer::Receive(char* data, std::size_t size, std::size_t count,
                                  void* self) noexcept {
  auto* transfer = static_cast<HttpTransfer*>(self);
  const std::size_t bytes = size * count;
  if (bytes > kMaxBodyBytes - transfer->received_.size())
    return CURL_WRITEFUNC_ERROR;
  try {
    transfer->received_.append(data, bytes);
  } catch (...) {
    return CURL_WRITEFUNC_ERROR;
  }
  return bytes;
}

int HttpTransfer::ConnectionReady(void* self, char* /*address*/, char* /*local_address*/,
                                  int /*port*/, int /*local_port*/) noexcept {
  auto* transfer = static_cast<HttpTransfer*>(self);
  transfer->connected_ = true;
  transfer->last_move_ = std::chrono::steady_clock::now();
  return CURL_PREREQFUNC_OK;
}

int HttpTransfer::Progress(void* self, curl_off_t /*download_total*/, curl_off_t downloaded,
                           curl_off_t /*upload_total*/, curl_off_t uploaded) noexcept {
  auto* transfer = static_cast<HttpTransfer*>(self);
  if (transfer->stop_.Requested())
    return 1;
  const auto now = std::chrono::steady_clock::now();
  if (!transfer->connected_ || downloaded != transfer->downloaded_ ||
      uploaded != transfer->uploaded_) {
    transfer->downloaded_ = downloaded;
    transfer->uploaded_ = uploaded;
    transfer->last_move_ = now;
    return 0;
  }
  return now - transfer->last_move_ >= transfer->options_.idle_timeout ? 1 : 0;
}

}  // namespace quorvane
