// The marketplace over https: a login or a listing talks only to a server whose certificate
// verifies, and never falls back to plain http when it does not.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "app/session.h"
#include "app/session_login.h"
#include "app/start_listing.h"
#include "app/window_listing_progress.h"
#include "fake_window.h"
#include "login_page.h"
#include "market_sim.h"
#include "private_sealing_key.h"
#include "sample_market.h"
#include "self_signed_certificate.h"
#include "shop_pages.h"
#include "sim_hosts.h"
#include "temp_dir.h"
#include "test_session.h"
#include "text/gbk_codec.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;

enum class Server {
  kUnverified,  // https, with a certificate nobody vouches for
  kTrusted,     // the same, with the certificate trusted: the way through works
  kPlain,       // plain http, addressed as https: a fallback would show as a request here
};

struct TlsCase {
  const char* name;
  Server server;
  const char* login_shown;    // UTF-8
  const char* listing_shown;  // UTF-8
  std::size_t requests;       // what the server addressed receives
};

void PrintTo(const TlsCase& c, std::ostream* out) {
  *out << c.name;
}

const TlsCase kCases[] = {
    {"Unverified", Server::kUnverified, "小店主 登陆失败...",
     "共找到：0个宝贝！（第1页获取失败：无法连接）", 0},
    {"PlainServerAddressedAsHttps", Server::kPlain, "小店主 登陆失败...",
     "共找到：0个宝贝！（第1页获取失败：无法连接）", 0},
    {"Trusted", Server::kTrusted, "小店主 登陆成功...", "共找到：3个宝贝！", 1},
};

class HttpsMarketplace : public testing::TestWithParam<TlsCase> {
 protected:
  static void SetUpTestSuite() {
    certificate_ = std::make_unique<test::SelfSignedCertificate>();
    test::UsePrivateSealingKey();
  }
  static void TearDownTestSuite() { certificate_.reset(); }

  HttpsMarketplace() {
    auto state = std::make_shared<sim::MarketState>(test::SampleMarketplace(3));
    for (sim::MarketSim* server : {&https_, &plain_}) {
      sim::ServeLoginPage(*server, state);
      sim::ServeShopPages(*server, state, "/shop");
    }
  }

  static HttpOptions Options() {
    HttpOptions options;
    options.connect_timeout = 2s;
    options.idle_timeout = 2s;
    if (GetParam().server == Server::kTrusted) {
      options.extra_ca_file = certificate_->CertFile();
    }
    return options;
  }

  // The server the case addresses, always as https.
  sim::MarketSim& Addressed() { return GetParam().server == Server::kPlain ? plain_ : https_; }
  std::string HttpsBase() { return "https://" + Addressed().HostPort(); }

  // What the server the case addresses received, and what the other one did.
  std::string Received() {
    sim::MarketSim& other = &Addressed() == &plain_ ? https_ : plain_;
    return std::to_string(Addressed().Requests().size()) + " requests, " +
           std::to_string(other.Requests().size()) + " elsewhere";
  }

  static std::string ExpectedReceived(std::size_t requests) {
    return std::to_string(requests) + " requests, 0 elsewhere";
  }

  static std::unique_ptr<test::SelfSignedCertificate> certificate_;
  sim::MarketSim https_{certificate_->ServerOptions()};
  sim::MarketSim plain_;
  test::TestSession session_{test::HostsAt(HttpsBase()), Options()};
  SettingsFile& settings_ = session_.settings;
  test::FakeWindow& window_ = session_.fake_window;
  Session& context_ = session_.context;
  WindowListingProgress listing_{window_, context_.items, &ListingClosingLine};
};

std::unique_ptr<test::SelfSignedCertificate> HttpsMarketplace::certificate_;

TEST_P(HttpsMarketplace, TheLoginGoesOnlyToAServerItCanVerify) {
  const TlsCase& c = GetParam();
  SessionLogin(context_, test::SampleAccountName(), test::SampleAccountPassword());
  EXPECT_EQ(GbkToUtf8(window_.LastStatusMessage()) + " | " + Received(),
            std::string(c.login_shown) + " | " + ExpectedReceived(c.requests));
}

// The listing's worker runs on this thread, so the case reads what it left at once.
TEST_P(HttpsMarketplace, AListingGoesOnlyToAServerItCanVerify) {
  const TlsCase& c = GetParam();
  ListInto(context_, {HttpsBase() + "/shop"}, listing_);

  EXPECT_EQ(GbkToUtf8(window_.LastStatusMessage()), c.listing_shown);
  EXPECT_EQ(Received(), ExpectedReceived(c.requests));
}

INSTANTIATE_TEST_SUITE_P(Servers, HttpsMarketplace, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quorvane
