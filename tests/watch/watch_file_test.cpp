// What a watch is told on the command line, its name, and its file with the secrets sealed.
#include "watch/watch_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "temp_dir.h"
#include "watch/notify_target.h"
#include "watch/watch_name.h"

namespace quorvane {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kToken = "d1e2a3d4b5e6e7f8token";
constexpr const char* kSigningSecret = "SECsigning-secret-42";

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(NotifyTargetTest, EachKindIsReadAndWhatCannotBeSentIsRefused) {
  const std::string dingtalk = std::string("https://oapi.dingtalk.com/robot/send?access_token=") +
                               kToken + "#" + kSigningSecret;
  const auto signed_robot = ParseNotifyTarget("dingtalk:" + dingtalk);
  ASSERT_TRUE(signed_robot) << signed_robot.error();
  EXPECT_EQ(signed_robot->kind, NotifyKind::kDingTalk);
  EXPECT_EQ(signed_robot->address,
            std::string("https://oapi.dingtalk.com/robot/send?access_token=") + kToken);
  EXPECT_EQ(signed_robot->secret, kSigningSecret);
  // What the list and the log show of it: the host, never the token or the secret.
  EXPECT_EQ(TargetShown(signed_robot.value()), "dingtalk:oapi.dingtalk.com（加签）");

  const auto wecom =
      ParseNotifyTarget("wecom:https://qyapi.weixin.qq.com/cgi-bin/webhook/send?key=k");
  ASSERT_TRUE(wecom);
  EXPECT_EQ(wecom->kind, NotifyKind::kWeCom);
  EXPECT_EQ(TargetShown(wecom.value()), "wecom:qyapi.weixin.qq.com");
  const auto mail = ParseNotifyTarget("mail:seller@example.com");
  ASSERT_TRUE(mail);
  EXPECT_EQ(TargetShown(mail.value()), "mail:seller@example.com");
  EXPECT_TRUE(ParseNotifyTarget("desktop"));
  // Plain http only to this machine, where the token never crosses a network.
  EXPECT_TRUE(ParseNotifyTarget("wecom:http://127.0.0.1:8080/hook"));

  for (const char* refused : {
           "dingtalk:http://oapi.dingtalk.com/robot/send?access_token=x",  // the token in clear
           "dingtalk:",
           "dingtalk:https://oapi.dingtalk.com/robot/send#",  // an empty secret
           "wecom:ftp://example.com/",
           "wecom:https://exa mple.com/",
           "mail:",
           "mail:nobody",
           "mail:a@b@c",
           "mail:<a@b>",
           "mail:a@b\r\nRCPT TO:<c@d>",
           "desktop:now",
           "sms:123",
       }) {
    const auto target = ParseNotifyTarget(refused);
    ASSERT_FALSE(target) << refused;
    EXPECT_THAT(target.error(), Not(HasSubstr("access_token"))) << refused;
  }
}

TEST(WatchNameTest, AShopsAddressGivesANameForFilesAndUnits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://shop12345.taobao.com", "shop12345.taobao.com"},
      {"https://shop12345.taobao.com/", "shop12345.taobao.com"},
      {"http://127.0.0.1:8123/shop", "127.0.0.1-8123-shop"},
      {"shop9.taobao.com/search.htm?x=1&y=中文", "shop9.taobao.com-search.htm-x-1-y"},
      {"https://../..", ""},
      {"中文", ""},
  };
  for (const auto& [address, name] : cases) {
    EXPECT_EQ(WatchNameOfShop(address), name) << address;
    if (!name.empty()) {
      EXPECT_TRUE(IsWatchName(name)) << name;
    }
  }
  for (const char* bad : {"", ".hidden", "-x", "a/b", "../ok", "a b", "名字"}) {
    EXPECT_FALSE(IsWatchName(bad)) << bad;
  }
  EXPECT_TRUE(IsWatchName(kSellerCentreWatch));
}

class WatchFileTest : public ::testing::Test {
 protected:
  WatchFileTest() : vault_(dir_.path() / "sealing.key") {}

  Watch Sample() const {
    Watch watch;
    watch.name = "shop1.taobao.com";
    watch.shop = "https://shop1.taobao.com";
    watch.hour = 7;
    watch.minute = 45;
    NotifyTarget robot;
    robot.kind = NotifyKind::kDingTalk;
    robot.address = std::string("https://oapi.dingtalk.com/robot/send?access_token=") + kToken;
    robot.secret = kSigningSecret;
    robot.undelivered = {"新款连衣裙，¥128.00，已降权或屏蔽"};
    NotifyTarget mail;
    mail.kind = NotifyKind::kMail;
    mail.address = "seller@example.com";
    watch.targets = {robot, mail};
    watch.smtp = "smtps://seller@smtp.example.com:465";
    watch.smtp_password = "mail-password-77";
    return watch;
  }

  test::TempDir dir_;
  UserVault vault_;
};

TEST_F(WatchFileTest, AWatchComesBackWholeAndItsFileHoldsNoSecretInClear) {
  const std::filesystem::path file = WatchFilePath(dir_.path(), "shop1.taobao.com");
  ASSERT_TRUE(SaveWatch(file, Sample(), vault_));

  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string text = FileText(file);
  for (const char* secret : {kToken, kSigningSecret, "mail-password-77", "access_token"}) {
    EXPECT_THAT(text, Not(HasSubstr(secret))) << secret;
  }
  const Result<Watch> back = LoadWatch(file, vault_);
  ASSERT_TRUE(back) << back.error().detail;
  EXPECT_EQ(back.value(), Sample());
  EXPECT_EQ(WatchNames(dir_.path()), std::vector<std::string>{"shop1.taobao.com"});

  // Another user's key unseals nothing: the watch is unreadable, never run with garbage.
  UserVault stranger(dir_.path() / "other.key");
  const Result<Watch> foreign = LoadWatch(file, stranger);
  ASSERT_FALSE(foreign);
  EXPECT_EQ(foreign.error().kind, Failure::Kind::kUnreadable);
}

TEST_F(WatchFileTest, AMissingOrDamagedFileIsUnreadableAndLeftAsItIs) {
  const std::filesystem::path file = WatchFilePath(dir_.path(), "x");
  EXPECT_THAT(LoadWatch(file, vault_).error().detail, HasSubstr("没有这个定时查询"));
  for (const std::string& damaged :
       {std::string("{\"name\": \"x\""), std::string("[]"),
        std::string(R"({"name":"x","hour":"8","minute":0,"shop":"s","notify":[]})"),
        std::string(R"({"name":"../x","hour":8,"minute":0,"shop":"s","notify":[]})"),
        std::string(R"({"name":"x","hour":8,"minute":0,"shop":"s","notify":[{"kind":"fax"}]})"),
        std::string(R"({"name":"x","hour":24,"minute":0,"shop":"s","notify":[]})")}) {
    std::ofstream(file, std::ios::trunc) << damaged;
    const Result<Watch> read = LoadWatch(file, vault_);
    ASSERT_FALSE(read) << damaged;
    EXPECT_EQ(read.error().kind, Failure::Kind::kUnreadable);
    EXPECT_EQ(FileText(file), damaged);
  }
}

}  // namespace
}  // namespace quorvane
