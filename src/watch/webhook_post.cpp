#include "watch/webhook_post.h"

#include <curl/curl.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "net/curl_share.h"

namespace quorvane {
namespace {

constexpr long kTimeoutSeconds = 20;
constexpr std::size_t kLargestAnswer = 64 * 1024;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto& answer = *static_cast<std::string*>(user);
  const std::size_t bytes = size * count;
  if (answer.size() + bytes > kLargestAnswer) {
    return 0;
  }
  answer.append(data, bytes);
  return bytes;
}

}  // namespace

Status PostToWebhook(const std::string& url, const std::string& json) {
  const std::unique_ptr<CURL, EasyDeleter> easy(CurlReady() ? curl_easy_init() : nullptr);
  if (!easy) {
    return Failure{Failure::Kind::kTransport, "libcurl 无法初始化"};
  }
  const std::unique_ptr<curl_slist, ListDeleter> headers(
      curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8"));
  std::string answer;
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, json.c_str());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
  if (const CURLcode code = curl_easy_perform(handle); code != CURLE_OK) {
    return Failure{Failure::Kind::kTransport, curl_easy_strerror(code)};
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    return Failure{Failure::Kind::kStatus, "机器人返回 HTTP " + std::to_string(status), status};
  }
  const nlohmann::json reply = nlohmann::json::parse(answer, nullptr, false);
  if (reply.is_object() && reply.contains("errcode") && reply["errcode"] != 0) {
    const nlohmann::json& message = reply.contains("errmsg") ? reply["errmsg"] : reply["errcode"];
    return Failure{Failure::Kind::kRefusedInput,
                   "机器人拒收了这条消息：" +
                       (message.is_string() ? message.get<std::string>() : message.dump())};
  }
  return std::monostate{};
}

}  // namespace quorvane
