// The market-sim program as the demo runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <regex>

#include "child_process.h"
#include "net/http_client.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kMarketSim = MARKET_SIM_PATH;

TEST(MarketSimProgram, ServesTheFixtureOnAnEphemeralPortUntilTerminated) {
  test::ChildProcess sim(kMarketSim, {"--port", "0", "--fixture", DEMO_FIXTURE_PATH}, {});
  const std::string line = sim.ReadOutputLine();
  std::smatch address;
  ASSERT_TRUE(std::regex_match(line, address,
                               std::regex(R"(market-sim listening on (http://127\.0\.0\.1:\d+))")))
      << line;
  const std::string base = address[1];

  HttpClient http(MarketHosts{});
  const std::string shop_page = http.Exchange(base + "/shop/demo?search=y&pageNum=1").body;
  EXPECT_THAT(shop_page, HasSubstr("<ul class=\"shop-list\">"));
  EXPECT_THAT(shop_page, HasSubstr("id=5210000001"));
  EXPECT_THAT(http.Exchange(base + "/member/login.jhtml?TPL_username=x&TPL_password=y").body,
              HasSubstr("TPL_username"));

  sim.Signal(SIGTERM);
  const test::ProcessResult ended = sim.Finish();
  EXPECT_EQ(ended.exit_status, 0);
  EXPECT_THAT(ended.err, IsEmpty());
}

TEST(MarketSimProgram, RefusesABadFixtureOrCommandLineWithStatusTwo) {
  const test::TempDir dir;
  const std::filesystem::path bad = dir.path() / "bad.json";
  std::ofstream(bad) << R"({"items": [{"title": "T恤"}]})";
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--fixture", bad.string()}, "bad.json: items[0]: \"price\" is missing"},
      {{"--fixture", (dir.path() / "none.json").string()}, "none.json: no such file"},
      {{}, "--fixture is required"},
      {{"--fixture", bad.string(), "--port", "70000"}, "--port"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const test::ProcessResult result = test::RunProcess(kMarketSim, c.args, {});
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_THAT(result.err, HasSubstr(c.problem));
    EXPECT_THAT(result.out, IsEmpty());
  }
}

}  // namespace
}  // namespace quorvane
