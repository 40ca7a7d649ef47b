// quorvane-cli watch, run as child processes: add and remove with the schedulers' programs
// stood in for on PATH (no systemd user instance starts here), and runs against the simulated
// marketplace that notify a webhook and a mail server of the test's own on 127.0.0.1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "account/remembered_session.h"
#include "child_process.h"
#include "market_areas.h"
#include "sample_market.h"
#include "scoped_env.h"
#include "shared_market_sim.h"
#include "smtp_sink.h"
#include "temp_dir.h"
#include "text/gbk_codec.h"
#include "watch/dingtalk_signature.h"
#include "webhook_sink.h"

namespace quorvane {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using namespace std::chrono_literals;

constexpr const char* kCli = QUORVANE_CLI_PATH;
constexpr const char* kToken = "robot-token-5f3e";
constexpr const char* kSecret = "SECwatch-signing-secret";
constexpr const char* kMailPassword = "mail-password-93";

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteScript(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << "#!/bin/sh\n" << text;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The shop's items titled as the listings clean them, so that the search finds them.
sim::Marketplace Shop(int count) {
  sim::Marketplace market = test::SampleMarketplace(count);
  for (int n = 1; n <= count; ++n) {
    market.items[n - 1].title = test::SampleListed(n).title;
  }
  return market;
}

class WatchCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_.ClearFaults();
    state_ = std::make_shared<sim::MarketState>(Shop(4));
    sim::ServeEveryArea(sim_, state_, "/shop");
    std::filesystem::create_directories(Bin());
    // A systemd user instance that answers and does what it is told, and keeps what that was.
    WriteScript(Bin() / "systemctl", "echo \"$*\" >> '" + Log().string() + "'\n");
  }

  std::filesystem::path Bin() const { return dir_.path() / "bin"; }
  std::filesystem::path Log() const { return dir_.path() / "scheduler.log"; }
  std::filesystem::path SettingsDir() const { return dir_.path() / "settings"; }
  std::filesystem::path UnitDir() const { return dir_.path() / "config" / "systemd" / "user"; }
  std::string ShopAddress() const { return sim_.BaseUrl() + "/shop"; }
  std::string Name() const { return "127.0.0.1-" + std::to_string(sim_.Port()) + "-shop"; }
  std::filesystem::path WatchFile() const { return SettingsDir() / (Name() + ".watch"); }

  std::vector<std::string> Environment() const {
    const std::string base = sim_.BaseUrl();
    return {"QUORVANE_LOGIN_HOST=" + base,
            "QUORVANE_SEARCH_HOST=" + base,
            "QUORVANE_SELLER_HOST=" + base,
            "QUORVANE_SETTINGS_DIR=" + SettingsDir().string(),
            "XDG_DATA_HOME=" + (dir_.path() / "data").string(),
            "XDG_CONFIG_HOME=" + (dir_.path() / "config").string(),
            "HOME=" + dir_.path().string(),
            "PATH=" + Bin().string() + ":/usr/bin:/bin",
            "QUORVANE_WATCH_RETRY_SECONDS=0",
            std::string("QUORVANE_SMTP_PASSWORD=") + kMailPassword};
  }

  test::ProcessResult Cli(const std::vector<std::string>& args) const {
    return test::RunProcess(kCli, args, Environment());
  }

  std::string DingTalkTarget() const {
    return "dingtalk:" + robots_.Url(std::string("/robot/send?access_token=") + kToken) + "#" +
           kSecret;
  }

  // A watch of the shop that tells a DingTalk robot, a WeCom robot and a mailbox.
  void AddWatch() {
    const test::ProcessResult added =
        Cli({"watch", "add", "--shop", ShopAddress(), "--at", "06:30", "--notify", DingTalkTarget(),
             "--notify", "wecom:" + robots_.Url(std::string("/cgi-bin/webhook/send?key=") + kToken),
             "--notify", "mail:boss@example.com", "--smtp",
             "smtp://seller@127.0.0.1:" + std::to_string(mail_.port())});
    ASSERT_EQ(added.exit_status, 0) << added.err;
  }

  void SetSearchPage(int item, int page) {
    state_->With([&](sim::Marketplace& market) { market.items[item - 1].search_page = page; });
  }

  void ExpectNoSecretIn(const std::string& text) const {
    for (const char* secret : {kToken, kSecret, kMailPassword}) {
      EXPECT_THAT(text, Not(HasSubstr(secret))) << secret;
    }
  }

  sim::MarketSim& sim_ = test::SharedMarketSim();
  std::shared_ptr<sim::MarketState> state_;
  test::TempDir dir_;
  test::WebhookSink robots_;
  test::SmtpSink mail_;
};

TEST_F(WatchCommandsTest, AddInstallsADailyTimerAndRemoveTakesItAwayWithTheFile) {
  // The robot's address stands on the command line only until it is read: a password is asked
  // for meanwhile, without QUORVANE_SMTP_PASSWORD.
  std::vector<std::string> environment = Environment();
  environment.pop_back();
  test::ChildProcess child(kCli,
                           {"watch", "add", "--shop", ShopAddress(), "--at", "06:30", "--notify",
                            DingTalkTarget(), "--notify", "mail:boss@example.com", "--smtp",
                            "smtp://seller@127.0.0.1:" + std::to_string(mail_.port())},
                           environment);
  const std::filesystem::path cmdline = "/proc/" + std::to_string(child.pid()) + "/cmdline";
  // Until the program runs, and then until it has read its command line.
  std::string shown = FileText(cmdline);
  for (int wait = 0; wait < 200 && (shown.find("dingtalk:") == std::string::npos ||
                                    shown.find(kToken) != std::string::npos);
       ++wait) {
    std::this_thread::sleep_for(50ms);
    shown = FileText(cmdline);
  }
  EXPECT_THAT(shown, HasSubstr("dingtalk:"));
  ExpectNoSecretIn(shown);
  const test::ProcessResult added = child.Finish(std::string(kMailPassword) + "\n");
  ASSERT_EQ(added.exit_status, 0) << added.err;
  EXPECT_EQ(added.out,
            Name() + "\t每天 06:30\tsystemd 用户定时器 quorvane-watch-" + Name() + ".timer\n");

  struct stat info {};
  ASSERT_EQ(stat(WatchFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ExpectNoSecretIn(FileText(WatchFile()));
  const std::filesystem::path service = UnitDir() / ("quorvane-watch-" + Name() + ".service");
  const std::filesystem::path timer = UnitDir() / ("quorvane-watch-" + Name() + ".timer");
  const std::string service_text = FileText(service);
  EXPECT_THAT(service_text, HasSubstr(std::string("ExecStart=\"") + kCli +
                                      "\" \"watch\" \"run\" \"" + Name() + "\"\n"));
  EXPECT_THAT(service_text,
              HasSubstr("Environment=\"QUORVANE_SETTINGS_DIR=" + SettingsDir().string() + "\"\n"));
  EXPECT_THAT(service_text, Not(HasSubstr("QUORVANE_SMTP_PASSWORD")));
  ExpectNoSecretIn(service_text + FileText(timer));
  EXPECT_THAT(FileText(timer), HasSubstr("OnCalendar=*-*-* 06:30:00\nPersistent=true\n"));
  std::filesystem::create_directories(dir_.path() / "run");
  std::filesystem::permissions(dir_.path() / "run", std::filesystem::perms::owner_all);
  const test::ProcessResult verified =
      test::RunProcess("/usr/bin/systemd-analyze",
                       {"--user", "verify", "--man=no", service.string(), timer.string()},
                       {"HOME=" + dir_.path().string(),
                        "XDG_RUNTIME_DIR=" + (dir_.path() / "run").string(), "PATH=/usr/bin:/bin"});
  EXPECT_EQ(verified.exit_status, 0) << verified.err;
  EXPECT_THAT(
      FileText(Log()),
      HasSubstr("--user daemon-reload\n--user enable --now quorvane-watch-" + Name() + ".timer\n"));

  const test::ProcessResult listed = Cli({"watch", "list"});
  ASSERT_EQ(listed.exit_status, 0) << listed.err;
  EXPECT_EQ(listed.out, "名称\t查询\t时间\t通知\n" + Name() + "\t" + ShopAddress() +
                            "\t06:30\tdingtalk:127.0.0.1（加签），mail:boss@example.com\n");

  const test::ProcessResult removed = Cli({"watch", "remove", Name()});
  ASSERT_EQ(removed.exit_status, 0) << removed.err;
  EXPECT_THAT(FileText(Log()),
              HasSubstr("--user disable --now quorvane-watch-" + Name() + ".timer"));
  EXPECT_FALSE(std::filesystem::exists(service));
  EXPECT_FALSE(std::filesystem::exists(timer));
  EXPECT_FALSE(std::filesystem::exists(WatchFile()));
  EXPECT_EQ(Cli({"watch", "list"}).out, "名称\t查询\t时间\t通知\n");
  EXPECT_EQ(Cli({"watch", "remove", Name()}).exit_status, 1);
}

TEST_F(WatchCommandsTest, WithoutAUserSystemdTheWatchGoesToCronAndSaysSo) {
  WriteScript(Bin() / "systemctl", "echo 'Failed to connect to bus' >&2\nexit 1\n");
  const std::filesystem::path table = dir_.path() / "crontab";
  std::ofstream(table) << "0 3 * * * backup\n";
  WriteScript(Bin() / "crontab", "if [ \"$1\" = -l ]; then cat '" + table.string() +
                                     "'; else cat > '" + table.string() + "'; fi\n");
  const test::ProcessResult added =
      Cli({"watch", "add", "--shop", ShopAddress(), "--notify", "desktop"});
  ASSERT_EQ(added.exit_status, 0) << added.err;
  EXPECT_THAT(added.err, HasSubstr("systemd 用户实例没有应答"));
  EXPECT_THAT(added.err, HasSubstr("cron"));
  const std::string line = "0 8 * * * 'env' 'QUORVANE_SETTINGS_DIR=" + SettingsDir().string() +
                           "' 'QUORVANE_LOGIN_HOST=" + sim_.BaseUrl() + "'";
  EXPECT_THAT(FileText(table), HasSubstr("0 3 * * * backup\n" + line));
  EXPECT_THAT(FileText(table),
              HasSubstr("' 'watch' 'run' '" + Name() + "' # quorvane-watch " + Name() + "\n"));

  ASSERT_EQ(Cli({"watch", "remove", Name()}).exit_status, 0);
  EXPECT_EQ(FileText(table), "0 3 * * * backup\n");
}

TEST_F(WatchCommandsTest, BadWatchCommandLinesAreRefusedAndTheHelpSaysWhatIsRight) {
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"watch"}, "请给出命令"},
      {{"watch", "add", "--notify", "desktop"},
       "watch add 需要一个来源：--shop ADDRESS 或 --seller-centre"},
      {{"watch", "add", "--shop", ShopAddress(), "--seller-centre", "--notify", "desktop"},
       "watch add 只能有一个来源：--shop ADDRESS 或 --seller-centre"},
      {{"watch", "add", "--shop", ShopAddress()}, "watch add 至少需要一个 --notify TARGET"},
      {{"watch", "add", "--shop", ShopAddress(), "--notify", "mail:a@b.c"},
       "mail: 需要 --smtp smtps://user@host:465"},
      {{"watch", "add", "--shop", ShopAddress(), "--notify", "desktop", "--smtp",
        "smtps://u@h:465"},
       "--smtp 只用于 mail: 通知"},
      {{"watch", "add", "--shop", ShopAddress(), "--notify", "mail:a@b.c", "--smtp",
        "smtps://u:pw@h:465"},
       "--smtp 中不能写密码"},
      {{"watch", "add", "--shop", ShopAddress(), "--notify", "wecom:http://example.com/hook?key=k"},
       "wecom: 需要以 https:// 开头的 Webhook 地址"},
      {{"watch", "add", "--shop", ShopAddress(), "--notify", "sms:123"},
       "--notify 的值应为 dingtalk:网址[#加签密钥]、wecom:网址、mail:邮箱地址 或 desktop"},
      {{"watch", "add", "--shop", ShopAddress(), "--notify", "desktop", "--at", "24:00"},
       "--at 的时间应写作 HH:MM（00:00 到 23:59），而不是“24:00”"},
      {{"watch", "add", "--shop", ShopAddress(), "--notify", "desktop", "--at", "7:30"},
       "--at 的时间应写作 HH:MM（00:00 到 23:59），而不是“7:30”"},
      {{"watch", "run", "../ok"}, "“../ok”不是定时查询的名称（见 quorvane-cli watch list）"},
      {{"watch", "remove"}, "缺少必需的选项 NAME"},
  };
  for (const auto& c : cases) {
    const test::ProcessResult refused = Cli(c.args);
    EXPECT_EQ(refused.exit_status, 2) << c.args.back() << refused.err;
    EXPECT_THAT(refused.err, HasSubstr("quorvane-cli: " + c.problem)) << c.args.back();
    EXPECT_FALSE(std::filesystem::exists(UnitDir())) << c.args.back();
  }
  const test::ProcessResult help = Cli({"help", "watch", "add"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_THAT(help.out, HasSubstr("--notify TARGET"));
}

// Each thing that stops a watch from being kept, scheduled, read or taken away is said with its
// cause, and the command fails.
TEST_F(WatchCommandsTest, AWatchThatCannotBeScheduledReadOrFoundSaysWhy) {
  const std::vector<std::string> add = {"watch",       "add",      "--shop",
                                        ShopAddress(), "--notify", "desktop"};
  // A user instance that answers but will not enable the timer.
  WriteScript(Bin() / "systemctl",
              "[ \"$3\" = show-environment ] && exit 0\necho 'Access denied' >&2\nexit 1\n");
  const test::ProcessResult refused = Cli(add);
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_THAT(refused.err,
              HasSubstr("quorvane-cli: 定时查询 " + Name() + " 已保存在 " + WatchFile().string() +
                        "，但未能加入定时任务：systemctl "
                        "--user daemon-reload: Access denied\n"));

  // Neither a user instance nor a crontab program.
  WriteScript(Bin() / "systemctl", "exit 1\n");
  std::vector<std::string> environment = Environment();
  std::ranges::replace_if(
      environment, [](const std::string& v) { return v.starts_with("PATH="); },
      "PATH=" + Bin().string());
  const test::ProcessResult again = test::RunProcess(kCli, add, environment);
  EXPECT_EQ(again.exit_status, 1);
  EXPECT_THAT(again.err, HasSubstr("quorvane-cli: 定时查询 " + Name() +
                                   " 已经存在，它的时间和通知对象将换成这次给出的\n"));
  EXPECT_THAT(again.err, HasSubstr("systemd 用户实例没有应答（systemctl --user），也没有 crontab "
                                   "程序\n"));
  EXPECT_THAT(again.err, HasSubstr("但没有程序会定时运行它：请自己运行 quorvane-cli watch run " +
                                   Name() + "\n"));

  std::ofstream(WatchFile(), std::ios::trunc) << "{\"name\":";
  const test::ProcessResult listed = Cli({"watch", "list"});
  EXPECT_EQ(listed.exit_status, 1);
  EXPECT_THAT(listed.err, HasSubstr("quorvane-cli: 无法读取定时查询 " + Name() + "：" +
                                    WatchFile().string() + ": 已损坏（不是 JSON）\n"));
  const test::ProcessResult damaged = Cli({"watch", "run", Name()});
  EXPECT_EQ(damaged.exit_status, 1);
  EXPECT_THAT(damaged.err, HasSubstr("quorvane-cli: 无法运行定时查询：" + WatchFile().string() +
                                     ": 已损坏（不是 JSON）\n"));

  const test::ProcessResult unknown = Cli({"watch", "remove", "shop9.example.com"});
  EXPECT_EQ(unknown.exit_status, 1);
  EXPECT_EQ(unknown.err,
            "quorvane-cli: 没有名为 shop9.example.com 的定时查询（见 quorvane-cli watch list）\n");
  const test::ProcessResult missing = Cli({"watch", "run", "shop9.example.com"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_THAT(missing.err, HasSubstr("shop9.example.com.watch: 没有这个定时查询\n"));
}

TEST_F(WatchCommandsTest, AChangeIsToldToEveryTargetOnceAndNothingIsSentWithoutOne) {
  AddWatch();
  const test::ProcessResult first = Cli({"watch", "run", Name()});
  ASSERT_EQ(first.exit_status, 0) << first.err;
  // A first check knows no standing before it: nothing changed.
  EXPECT_THAT(robots_.Posts(), IsEmpty());
  EXPECT_THAT(mail_.Mails(), IsEmpty());

  SetSearchPage(2, -1);
  const test::ProcessResult demoted = Cli({"watch", "run", Name()});
  ASSERT_EQ(demoted.exit_status, 0) << demoted.err;
  ExpectNoSecretIn(demoted.err);
  const std::vector<test::WebhookSink::Post> posts = robots_.Posts();
  ASSERT_EQ(posts.size(), 2u);
  const test::SampleRow item = test::SampleListed(2);
  const std::string line =
      GbkToUtf8(item.title) + "，¥" + item.price + "，已降权或屏蔽，排名 第1页";
  const nlohmann::json ding = nlohmann::json::parse(posts[0].body);
  EXPECT_EQ(ding["msgtype"], "markdown");
  const std::string text = ding["markdown"]["text"];
  EXPECT_THAT(text, HasSubstr(line));
  EXPECT_THAT(text, HasSubstr("位 → —"));
  EXPECT_THAT(text, Not(HasSubstr(GbkToUtf8(test::SampleListed(1).title))));
  const std::filesystem::path report = SettingsDir() / (Name() + ".html");
  EXPECT_THAT(text, HasSubstr(report.string()));
  EXPECT_TRUE(std::filesystem::exists(report));
  const long long timestamp = std::stoll(test::QueryValue(posts[0].target, "timestamp"));
  EXPECT_EQ(test::QueryValue(posts[0].target, "sign"), DingTalkSign(kSecret, timestamp));
  const nlohmann::json wecom = nlohmann::json::parse(posts[1].body);
  EXPECT_THAT(wecom["markdown"]["content"].get<std::string>(), HasSubstr(line));
  const std::vector<test::SmtpSink::Mail> mails = mail_.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, std::vector<std::string>{"boss@example.com"});
  EXPECT_EQ(mails[0].auth, std::string("seller") + '\0' + kMailPassword);
  EXPECT_THAT(mails[0].data, HasSubstr("filename=\"" + Name() + ".html\""));

  robots_.Clear();
  const test::ProcessResult unchanged = Cli({"watch", "run", Name()});
  ASSERT_EQ(unchanged.exit_status, 0) << unchanged.err;
  EXPECT_THAT(robots_.Posts(), IsEmpty());
  EXPECT_EQ(mail_.Mails().size(), 1u);

  SetSearchPage(2, 0);
  ASSERT_EQ(Cli({"watch", "run", Name()}).exit_status, 0);
  ASSERT_EQ(robots_.Posts().size(), 2u);
  const std::string back = nlohmann::json::parse(robots_.Posts()[0].body)["markdown"]["text"];
  EXPECT_THAT(back,
              HasSubstr(GbkToUtf8(item.title) + "，¥" + item.price + "，状态正常，排名 — → 第1页"));
}

TEST_F(WatchCommandsTest, AListingThatFailsAndASearchThatIsBlockedAreEachTold) {
  AddWatch();
  sim_.InjectFault("/shop", {.kind = sim::FaultKind::kErrorStatus, .status = 503});
  const test::ProcessResult unlisted = Cli({"watch", "run", Name()});
  EXPECT_EQ(unlisted.exit_status, 1) << unlisted.err;
  ASSERT_EQ(robots_.Posts().size(), 2u);
  const nlohmann::json failed = nlohmann::json::parse(robots_.Posts()[0].body);
  EXPECT_THAT(failed["markdown"]["title"].get<std::string>(), HasSubstr("查询未能完成"));
  EXPECT_THAT(failed["markdown"]["text"].get<std::string>(), HasSubstr("未能列出全部宝贝"));
  EXPECT_EQ(mail_.Mails().size(), 1u);

  sim_.ClearFaults();
  robots_.Clear();
  sim_.InjectFault("/search", {.kind = sim::FaultKind::kRedirect,
                               .location = "http://localhost:" + std::to_string(sim_.Port()) +
                                           "/member/login.jhtml"});
  const test::ProcessResult blocked = Cli({"watch", "run", Name()});
  EXPECT_EQ(blocked.exit_status, 3) << blocked.err;
  ASSERT_EQ(robots_.Posts().size(), 2u);
  const nlohmann::json told = nlohmann::json::parse(robots_.Posts()[0].body);
  EXPECT_THAT(told["markdown"]["text"].get<std::string>(), HasSubstr("4 个宝贝查询失败"));
}

TEST_F(WatchCommandsTest, AnUnreachableRobotGivesExitFourAndTheNextMessageCarriesTheChange) {
  AddWatch();
  ASSERT_EQ(Cli({"watch", "run", Name()}).exit_status, 0);
  robots_.SetFailing(true);
  SetSearchPage(3, -1);
  const test::ProcessResult undelivered = Cli({"watch", "run", Name()});
  EXPECT_EQ(undelivered.exit_status, 4) << undelivered.err;
  EXPECT_THAT(undelivered.err,
              HasSubstr("通知两次都未能送达 dingtalk:127.0.0.1（加签）：服务器返回503；"));
  EXPECT_THAT(undelivered.err, HasSubstr("通知已送达 mail:boss@example.com"));
  ExpectNoSecretIn(undelivered.err);
  ExpectNoSecretIn(FileText(WatchFile()));
  EXPECT_THAT(Cli({"watch", "list"}).out, HasSubstr("行未送达"));

  robots_.SetFailing(false);
  const test::ProcessResult next = Cli({"watch", "run", Name()});
  EXPECT_EQ(next.exit_status, 0) << next.err;
  // Nothing changed since, yet both robots now get what they missed; the mailbox had it.
  const std::vector<test::WebhookSink::Post> posts = robots_.Posts();
  ASSERT_EQ(posts.size(), 2u);
  const std::string text = nlohmann::json::parse(posts[0].body)["markdown"]["text"];
  EXPECT_THAT(text, HasSubstr("以前未送达的通知"));
  EXPECT_THAT(text, HasSubstr(GbkToUtf8(test::SampleListed(3).title) + "，¥" +
                              test::SampleListed(3).price + "，已降权或屏蔽"));
  EXPECT_EQ(mail_.Mails().size(), 1u);
  EXPECT_THAT(Cli({"watch", "list"}).out, Not(HasSubstr("行未送达")));
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

TEST_F(WatchCommandsTest, ASellerCentreWatchWithoutAUsableLoginSaysSo) {
  const test::ProcessResult added = Cli({"watch", "add", "--seller-centre", "--notify",
                                         "wecom:" + robots_.Url("/cgi-bin/webhook/send?key=k")});
  ASSERT_EQ(added.exit_status, 0) << added.err;
  EXPECT_THAT(added.out, HasSubstr("seller-centre\t每天 08:00\t"));

  // No session and no account to log in with.
  const test::ProcessResult nobody = Cli({"watch", "run", "seller-centre"});
  EXPECT_EQ(nobody.exit_status, 1) << nobody.err;
  ASSERT_EQ(robots_.Posts().size(), 1u);
  EXPECT_THAT(robots_.Posts()[0].body, HasSubstr("未能以卖家身份登陆"));

  // A session of the web login that the seller centre does not take.
  {
    const test::ScopedEnv data("XDG_DATA_HOME", (dir_.path() / "data").c_str());
    UserVault vault(dir_.path() / "data" / "quorvane" / "sealing.key");
    ASSERT_TRUE(RememberSession(vault, {{"cookie2", "gone", "127.0.0.1", "/", 0, false, true}}));
  }
  robots_.Clear();
  const test::ProcessResult expired = Cli({"watch", "run", "seller-centre"});
  EXPECT_EQ(expired.exit_status, 1) << expired.err;
  ASSERT_EQ(robots_.Posts().size(), 1u);
  const std::string text =
      nlohmann::json::parse(robots_.Posts()[0].body)["markdown"]["content"].get<std::string>();
  EXPECT_THAT(text, HasSubstr("查询未能完成：未能列出全部宝贝：共找到：0个宝贝！（第1页获取失败：不"
                              "是出售中的宝贝页面）"));
}

}  // namespace
}  // namespace quorvane
