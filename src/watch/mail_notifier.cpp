#include "watch/mail_notifier.h"

#include <curl/curl.h>
#include <sodium.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "account/sodium_ready.h"
#include "net/curl_share.h"
#include "watch/loopback_host.h"
#include "watch/parsed_url.h"

namespace quorvane {
namespace {

constexpr long kTimeoutSeconds = 60;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

// A header's UTF-8 text as RFC 2047 reads it.
std::string EncodedWord(const std::string& text) {
  if (!SodiumReady()) {
    return "Quorvane";
  }
  constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
  std::string base64(sodium_base64_ENCODED_LEN(text.size(), kVariant), '\0');
  sodium_bin2base64(base64.data(), base64.size(),
                    reinterpret_cast<const unsigned char*>(text.data()), text.size(), kVariant);
  base64.resize(base64.find('\0'));
  return "=?UTF-8?B?" + base64 + "?=";
}

// In English, as RFC 5322 spells days and months, whatever the locale.
std::string MailDate() {
  constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d +0000",
                kDays[static_cast<std::size_t>(utc.tm_wday)], utc.tm_mday,
                kMonths[static_cast<std::size_t>(utc.tm_mon)], utc.tm_year + 1900, utc.tm_hour,
                utc.tm_min, utc.tm_sec);
  return text.data();
}

// The sender: the account's user when it is an address, else user@host.
std::string Sender(const ParsedUrl& server) {
  return server.user.find('@') != std::string::npos ? server.user : server.user + "@" + server.host;
}

}  // namespace

std::string SmtpUrlProblem(const std::string& url) {
  const std::optional<ParsedUrl> parts = ParseUrl(url);
  if (!parts || (parts->scheme != "smtps" && parts->scheme != "smtp")) {
    return "--smtp 需要邮件服务器的地址，如 smtps://user@host:465";
  }
  if (parts->user.empty()) {
    return "--smtp 需要邮箱账号的用户名，如 smtps://user@host:465";
  }
  if (url.find(':', url.find("://") + 3) < url.find('@')) {
    return "--smtp 中不能写密码：请用环境变量 QUORVANE_SMTP_PASSWORD 或标准输入给出";
  }
  return {};
}

Status MailNotifier::Deliver(const WatchMessage& message) {
  const std::optional<ParsedUrl> server = ParseUrl(account_.url);
  const std::unique_ptr<CURL, EasyDeleter> easy(CurlReady() ? curl_easy_init() : nullptr);
  if (!server || !easy) {
    return Failure{Failure::Kind::kTransport, "邮件服务器的地址无法使用"};
  }
  CURL* handle = easy.get();
  const std::string url =
      server->scheme + "://" + server->host + (server->port.empty() ? "" : ":" + server->port);
  const std::string sender = Sender(*server);
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
  // The password never crosses the network in clear: STARTTLS is required on smtp://, except to
  // this machine.
  curl_easy_setopt(handle, CURLOPT_USE_SSL,
                   IsLoopbackHost(server->host) ? CURLUSESSL_TRY : CURLUSESSL_ALL);
  curl_easy_setopt(handle, CURLOPT_USERNAME, server->user.c_str());
  if (!account_.password.empty()) {
    curl_easy_setopt(handle, CURLOPT_PASSWORD, account_.password.c_str());
  }
  const std::string from = "<" + sender + ">";
  const std::string to = "<" + address_ + ">";
  curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.c_str());
  const std::unique_ptr<curl_slist, ListDeleter> recipients(curl_slist_append(nullptr, to.c_str()));
  curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());

  curl_slist* header_list = nullptr;
  for (const std::string& header : {"Date: " + MailDate(), "From: Quorvane " + from, "To: " + to,
                                    "Subject: " + EncodedWord(message.title)}) {
    header_list = curl_slist_append(header_list, header.c_str());
  }
  const std::unique_ptr<curl_slist, ListDeleter> headers(header_list);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  const std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(handle));
  const std::string text = PlainText(message);
  curl_mimepart* body = curl_mime_addpart(mime.get());
  curl_mime_data(body, text.data(), text.size());
  curl_mime_type(body, "text/plain; charset=UTF-8");
  curl_mime_encoder(body, "base64");
  std::error_code error;
  if (!message.report.empty() && std::filesystem::is_regular_file(message.report, error)) {
    curl_mimepart* report = curl_mime_addpart(mime.get());
    curl_mime_filedata(report, message.report.c_str());
    curl_mime_type(report, "text/html; charset=UTF-8");
    curl_mime_encoder(report, "base64");
  }
  curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());
  if (const CURLcode code = curl_easy_perform(handle); code != CURLE_OK) {
    const bool denied = code == CURLE_LOGIN_DENIED;
    return Failure{
        denied ? Failure::Kind::kLoggedOut : Failure::Kind::kTransport,
        std::string(denied ? "邮件服务器拒绝登录：" : "邮件服务器：") + curl_easy_strerror(code)};
  }
  return std::monostate{};
}

}  // namespace quorvane
