#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "http_engine_test.h"
#include "self_signed_certificate.h"

namespace quorvane::test {
namespace {

// A marketplace on https with a certificate for 127.0.0.1 made for this run only, so no CA of
// the system vouches for it.
class HttpsMarket : public HttpEngineTest {
 protected:
  static void SetUpTestSuite() { certificate_ = std::make_unique<SelfSignedCertificate>(); }
  static void TearDownTestSuite() { certificate_.reset(); }

  HttpsMarket() : https_(certificate_->ServerOptions()) {
    https_.Route("/page", [](const sim::RecordedRequest&) {
      return sim::Reply{200, {}, "secure"};
    });
  }

  void Trust(std::string ca_file) {
    HttpOptions options = ShortTimeOuts();
    options.extra_ca_file = std::move(ca_file);
    UseOptions(options);
  }

  static std::unique_ptr<SelfSignedCertificate> certificate_;
  sim::MarketSim https_;
};

std::unique_ptr<SelfSignedCertificate> HttpsMarket::certificate_;

TEST_F(HttpsMarket, TalksToAServerWhoseCertificateIsTrusted) {
  Trust(certificate_->CertFile());
  for (const std::string& url :
       {https_.BaseUrl() + "/page", "HTTPS://" + https_.HostPort() + "/page"}) {
    SCOPED_TRACE(url);
    const HttpReply reply = http().Exchange(url);
    EXPECT_EQ(reply.body, "secure");
    EXPECT_FALSE(reply.transport_failed);
  }
  const std::vector<sim::RecordedRequest> requests = https_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].version, "HTTP/1.1");
  EXPECT_EQ(requests[0].Header("Referer"), https_.BaseUrl() + "/page");
}

TEST_F(HttpsMarket, RefusesAServerItCannotVerify) {
  const HttpReply reply = http().Exchange(https_.BaseUrl() + "/page");
  EXPECT_THAT(reply.body, testing::IsEmpty());
  EXPECT_TRUE(reply.transport_failed);
  EXPECT_THAT(https_.Requests(), testing::IsEmpty());
}

TEST_F(HttpsMarket, NeverFollowsARedirectDownToPlainHttp) {
  Trust(certificate_->CertFile());
  sim::Fault down{.kind = sim::FaultKind::kRedirect};
  down.location = sim_.BaseUrl() + "/page";
  https_.InjectFault("/login", down);

  const HttpReply reply =
      http().Exchange(https_.BaseUrl() + "/login?TPL_password=%73%65%63%72%65%74");
  EXPECT_TRUE(reply.transport_failed);
  EXPECT_THAT(sim_.Requests(), testing::IsEmpty());
}

}  // namespace
}  // namespace quorvane::test
