#include "http_engine_test.h"

namespace quorvane::test {

HttpOptions ShortTimeOuts() {
  HttpOptions options;
  options.connect_timeout = std::chrono::milliseconds(5000);
  options.idle_timeout = std::chrono::milliseconds(5000);
  return options;
}

HttpEngineTest::HttpEngineTest() {
  UseOptions(ShortTimeOuts());
}

void HttpEngineTest::UseOptions(const HttpOptions& options) {
  http_ = std::make_unique<HttpClient>(MarketHosts{}, options);
}

std::string HttpEngineTest::Address(std::string_view target) const {
  return sim_.HostPort() + std::string(target);
}

sim::RecordedRequest HttpEngineTest::OnlyRequest() const {
  const std::vector<sim::RecordedRequest> requests = sim_.Requests();
  EXPECT_EQ(requests.size(), 1u);
  return requests.empty() ? sim::RecordedRequest{} : requests.front();
}

std::vector<std::string> HeaderLines(const sim::RecordedRequest& request) {
  std::vector<std::string> lines;
  for (const sim::HeaderField& field : request.headers)
    lines.push_back(field.name + ": " + field.value);
  return lines;
}

std::vector<std::string> ExpectedHeaders(std::string_view host_port, std::string_view url) {
  return {
      "Host: " + std::string(host_port),
      "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)",
      "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
      "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
      "application/msword, */*",
      "Referer: " + std::string(url),
      "Accept-Language: zh-cn",
  };
}

std::uint16_t DeadPort() {
  const sim::MarketSim gone;
  return gone.Port();
}

}  // namespace quorvane::test
