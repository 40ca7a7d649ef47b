#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "http_engine_test.h"
#include "net/http_request.h"
#include "temp_dir.h"

namespace quorvane::test {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A marketplace on https with a certificate for 127.0.0.1 made for this run only, so no CA of
// the system vouches for it.
class HttpsMarket : public HttpEngineTest {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
        "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (dir_->path() / "key.pem").string() + "' -out '" + CertFile() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static std::string CertFile() { return (dir_->path() / "cert.pem").string(); }

  HttpsMarket()
      : https_(sim::MarketSim::Options{.tls_cert_pem = FileText(CertFile()),
                                       .tls_key_pem = FileText(dir_->path() / "key.pem")}) {
    https_.Route("/page", [](const sim::RecordedRequest&) {
      return sim::Reply{200, {}, "secure"};
    });
  }

  void Trust(std::string ca_file) {
    HttpOptions options = ShortTimeOuts();
    options.extra_ca_file = std::move(ca_file);
    SetHttpOptions(options);
  }

  static std::unique_ptr<TempDir> dir_;
  sim::MarketSim https_;
};

std::unique_ptr<TempDir> HttpsMarket::dir_;

TEST_P(HttpsMarket, TalksToAServerWhoseCertificateIsTrusted) {
  Trust(CertFile());
  for (const std::string& url :
       {https_.BaseUrl() + "/page", "HTTPS://" + https_.HostPort() + "/page"}) {
    SCOPED_TRACE(url);
    const HttpReply reply = HttpExchange(url);
    EXPECT_EQ(reply.body, "secure");
    EXPECT_FALSE(reply.transport_failed);
  }
  const std::vector<sim::RecordedRequest> requests = https_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].version, "HTTP/1.1");
  EXPECT_EQ(requests[0].Header("Referer"), https_.BaseUrl() + "/page");
}

TEST_P(HttpsMarket, RefusesAServerItCannotVerify) {
  const HttpReply reply = HttpExchange(https_.BaseUrl() + "/page");
  EXPECT_THAT(reply.body, testing::IsEmpty());
  EXPECT_TRUE(reply.transport_failed);
  EXPECT_THAT(https_.Requests(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothCallers, HttpsMarket,
                         testing::Values(Caller::kWorker, Caller::kUiThread), CallerName);

}  // namespace
}  // namespace quorvane::test
