#include "net/http_transfer.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "net/curl_share.h"
#include "net/curl_thread_loop.h"
#include "net/curl_url.h"
#include "net/url_parts.h"

namespace quorvane {
namespace {

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr char kAccept[] =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
    "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
    "application/msword, */*";
constexpr char kAcceptLanguage[] = "Accept-Language: zh-cn";
constexpr char kFormType[] = "Content-Type: application/x-www-form-urlencoded";
// How long the loop waits for the network between two turns of the UI's events.
constexpr std::chrono::milliseconds kPumpInterval{10};
// Without a UI, libcurl's own timers and the idle limit bound each wait; this only caps it.
constexpr std::chrono::milliseconds kLongestWait{1000};

bool IsPost(std::string_view method) {
  constexpr std::string_view kPost = "POST";
  return method.size() == kPost.size() &&
         std::equal(method.begin(), method.end(), kPost.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}

// The browser's header block in its order. The entries ending in ":" send nothing: they stop
// libcurl from adding a header the block leaves out. A POST's Content-Length is left to libcurl,
// which writes it right after these lines, in the same form, and drops it when a redirect turns
// the POST into a GET; a length of ours would go with that GET and make the server wait for a
// body that never comes.
curl_slist* HeaderBlock(std::string_view url, bool post_with_body) {
  std::vector<std::string> lines = {kAccept, "Referer: " + std::string(url), kAcceptLanguage};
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

}  // namespace

HttpTransfer::HttpTransfer(std::string_view url, std::string_view method, std::string_view body,
                           const HttpOptions& options)
    : body_(body), idle_limit_(options.idle_timeout) {
  ready_ = Prepare(url.substr(0, url.find('\0')), method, options);
}

HttpTransfer::~HttpTransfer() {
  if (easy_ != nullptr)
    curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

bool HttpTransfer::Prepare(std::string_view url, std::string_view method,
                           const HttpOptions& options) {
  const std::string address = CurlUrl(url);
  CURLSH* share = CurlShare();
  if (address.empty() || share == nullptr)
    return false;
  const bool post = IsPost(method);
  headers_ = HeaderBlock(url, post && !body_.empty());
  easy_ = curl_easy_init();
  if (headers_ == nullptr || easy_ == nullptr)
    return false;

  bool ok = true;
  const auto set = [&](CURLoption option, auto value) {
    ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK;
  };
  set(CURLOPT_SHARE, share);
  set(CURLOPT_COOKIEFILE, "");  // the share holds the cookies; this turns their use on
  set(CURLOPT_URL, address.c_str());
  set(CURLOPT_PATH_AS_IS, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  // A request made over https never follows a redirect to plain http: its Referer line, which
  // carries the URL as given (the login's credentials among it), would then travel in clear.
  set(CURLOPT_REDIR_PROTOCOLS_STR, UrlSchemeOf(url) == UrlScheme::kHttps ? "https" : "http,https");
  set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  set(CURLOPT_PROXY, "");
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_USERAGENT, kUserAgent);
  set(CURLOPT_HTTPHEADER, headers_);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, options.max_redirects);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout.count()));
  if (!options.extra_ca_file.empty()) {
    // Replaces only the bundle file: the system's certificate directory stays trusted.
    set(CURLOPT_CAINFO, options.extra_ca_file.c_str());
  }
  if (post) {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    set(CURLOPT_POSTFIELDS, body_.data());
  }
  set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Receive);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_HEADERFUNCTION, &HttpTransfer::ReceiveHeader);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_PREREQFUNCTION, &HttpTransfer::ConnectionReady);
  set(CURLOPT_PREREQDATA, this);
  set(CURLOPT_XFERINFOFUNCTION, &HttpTransfer::Progress);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_NOPROGRESS, 0L);
  return ok;
}

HttpReply HttpTransfer::Run(const std::function<void()>& pump) {
  if (!ready_)
    return Finish(CURLE_FAILED_INIT);
  last_move_ = std::chrono::steady_clock::now();
  const bool pumping = static_cast<bool>(pump);
  return Finish(CurlThreadLoop::OfThisThread().Run(
      easy_, [this, pumping] { return WaitMilliseconds(pumping); }, pump));
}

int HttpTransfer::WaitMilliseconds(bool pumping) const {
  if (pumping)
    return static_cast<int>(kPumpInterval.count());
  const auto left = idle_limit_ - (std::chrono::steady_clock::now() - last_move_);
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::clamp<decltype(wait)>(wait, 1, kLongestWait.count()));
}

HttpReply HttpTransfer::Finish(CURLcode code) {
  HttpReply reply;
  reply.transport_failed = code != CURLE_OK;
  if (easy_ != nullptr)
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &reply.status);
  char* final_url = nullptr;
  if (reply.status != 0 &&
      curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &final_url) == CURLE_OK &&
      final_url != nullptr)
    reply.final_url = final_url;
  reply.retry_after = std::move(retry_after_);
  reply.body = std::move(received_);
  reply.body.resize(std::min(reply.body.size(), reply.body.find('\0')));
  return reply;
}

std::size_t HttpTransfer::Receive(char* data, std::size_t size, std::size_t count, void* self) {
  static_cast<HttpTransfer*>(self)->received_.append(data, size * count);
  return size * count;
}

std::size_t HttpTransfer::ReceiveHeader(char* data, std::size_t size, std::size_t count,
                                        void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  const std::string_view line(data, size * count);
  constexpr std::string_view kRetryAfter = "retry-after:";
  // Every response of a redirect chain starts with its status line; only the last one's count.
  if (line.starts_with("HTTP/")) {
    transfer->retry_after_.clear();
  } else if (line.size() >= kRetryAfter.size() &&
             std::equal(kRetryAfter.begin(), kRetryAfter.end(), line.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
             })) {
    const std::string_view value = line.substr(kRetryAfter.size());
    const std::size_t begin = value.find_first_not_of(" \t");
    const std::size_t end = value.find_last_not_of(" \t\r\n");
    transfer->retry_after_ = begin == std::string_view::npos
                                 ? std::string()
                                 : std::string(value.substr(begin, end - begin + 1));
  }
  return size * count;
}

int HttpTransfer::ConnectionReady(void* self, char* /*address*/, char* /*local_address*/,
                                  int /*port*/, int /*local_port*/) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  transfer->connected_ = true;
  transfer->last_move_ = std::chrono::steady_clock::now();
  return CURL_PREREQFUNC_OK;
}

int HttpTransfer::Progress(void* self, curl_off_t /*download_total*/, curl_off_t downloaded,
                           curl_off_t /*upload_total*/, curl_off_t uploaded) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (!transfer->connected_ || downloaded != transfer->downloaded_ ||
      uploaded != transfer->uploaded_) {
    transfer->downloaded_ = downloaded;
    transfer->uploaded_ = uploaded;
    transfer->last_move_ = now;
    return 0;
  }
  return now - transfer->last_move_ >= transfer->idle_limit_ ? 1 : 0;
}

}  // namespace quorvane
