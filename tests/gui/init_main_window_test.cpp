#include "gui/init_main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/user_vault.h"
#include "gui/link_label.h"
#include "gui/main_window.h"
#include "gui/maker.h"
#include "gui/qt_window.h"
#include "private_sealing_key.h"
#include "scoped_env.h"
#include "settings/settings_keys.h"
#include "temp_dir.h"
#include "test_session.h"
#include "text/gbk_codec.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

// A start of the program in a fresh directory: the real window, its adapter and ok.ini there.
class InitMainWindowTest : public testing::Test {
 protected:
  std::string FileText() const {
    std::ifstream in(settings_.Path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> FileLines() const {
    std::vector<std::string> lines;
    std::istringstream text(FileText());
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      lines.push_back(line);
    }
    return lines;
  }
  static std::string Marker() { return std::string(kMakerAddress) + "=" + kMakerAddress; }
  void Remember(std::string_view key, std::string_view value) {
    settings_.WriteSetting(kSettingsSection, key, value);
  }
  const MainWindow::Controls& controls() const { return window_.controls(); }

  MainWindow window_;
  QtWindow qt_window_{window_};
  test::TestSession session_{MarketHosts{}, {}, &qt_window_};
  test::TempDir& dir_ = session_.dir;
  SettingsFile& settings_ = session_.settings;
  Session& context_ = session_.context;
};

TEST_F(InitMainWindowTest, FirstStartWritesOnlyTheMarkerAndLeavesTheBoxesEmpty) {
  ASSERT_FALSE(fs::exists(settings_.Path()));
  InitMainWindow(window_, context_);

  EXPECT_EQ(FileLines(), (std::vector<std::string>{"[]", Marker()}));
  EXPECT_EQ(fs::status(settings_.Path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(controls().user->text(), u""_s);
  EXPECT_EQ(controls().password->text(), u""_s);
  // The shop box loses its designed text too.
  EXPECT_EQ(controls().shop_address->text(), u""_s);
  EXPECT_TRUE(controls().shop_source->isChecked());
  EXPECT_FALSE(controls().seller_source->isChecked());
  EXPECT_EQ(QApplication::style()->name(), u"fusion"_s);
  // A change of style keeps what the window set for itself.
  EXPECT_EQ(controls().tick_demoted->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(InitMainWindowTest, EveryStartRewritesTheMarkerAndMakesTheFilePrivateAgain) {
  Remember("tburl", "https://shop.example/");
  fs::permissions(settings_.Path(),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  InitMainWindow(window_, context_);

  // Nothing reads the section with the empty name, ReadSetting included: look at the lines.
  const std::vector<std::string> lines = FileLines();
  EXPECT_THAT(lines, testing::Contains("[]"));
  EXPECT_THAT(lines, testing::Contains(Marker()));
  EXPECT_EQ(settings_.ReadSetting(kSettingsSection, "tburl"), "https://shop.example/");
  EXPECT_EQ(fs::status(settings_.Path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(controls().shop_address->text(), u"https://shop.example/"_s);
}

// An address longer than the box shows its beginning, "http…", not its end.
TEST_F(InitMainWindowTest, TheShopAddressShowsFromItsBeginning) {
  Remember("tburl", "http://127.0.0.1:40123/shop/with/a/long/path/that/the/box/cannot/hold");
  InitMainWindow(window_, context_);
  EXPECT_EQ(controls().shop_address->cursorPosition(), 0);
}

TEST_F(InitMainWindowTest, OnlyDxZeroChoosesTheSellerCentre) {
  struct Case {
    const char* dx;
    bool shop_pages;
  };
  for (const Case& remembered :
       {Case{"0", false}, Case{"1", true}, Case{"2", true}, Case{"", true}, Case{" 0x", true}}) {
    SCOPED_TRACE(remembered.dx);
    Remember("dx", remembered.dx);
    // Start from the other choice, so that the start-up is seen to make its own.
    (remembered.shop_pages ? controls().seller_source : controls().shop_source)->setChecked(true);
    InitMainWindow(window_, context_);
    EXPECT_EQ(controls().shop_source->isChecked(), remembered.shop_pages);
    EXPECT_EQ(controls().seller_source->isChecked(), !remembered.shop_pages);
  }
}

TEST_F(InitMainWindowTest, AnEmptyShopAddressStillReplacesTheBox) {
  Remember("tburl", "");
  controls().shop_address->setText(u"https://old.example/"_s);
  InitMainWindow(window_, context_);
  EXPECT_EQ(controls().shop_address->text(), u""_s);
}

// The password comes back through the session's vault; the data home is the test's own, so no
// web session the user remembered is read.
TEST_F(InitMainWindowTest, FillsTheRememberedAccount) {
  test::TempDir data;
  const test::ScopedEnv data_home("XDG_DATA_HOME", data.path().c_str());
  const test::ScopedEnv no_bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  Remember("name", Utf8ToGbk("卖家小王"));
  Remember("pass", context_.vault.Protect("p@ss word"));
  InitMainWindow(window_, context_);
  EXPECT_EQ(controls().user->text(), u"卖家小王"_s);
  EXPECT_EQ(controls().password->text(), u"p@ss word"_s);
}

TEST_F(InitMainWindowTest, APasswordChangedSinceItWasSealedIsSaidAndLeftOutOfTheBox) {
  test::TempDir data;
  const test::ScopedEnv data_home("XDG_DATA_HOME", data.path().c_str());
  const test::ScopedEnv no_bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  std::string stored = context_.vault.Protect("p@ss word");
  stored[stored.size() - 4] = stored[stored.size() - 4] == 'a' ? 'b' : 'a';
  Remember("name", Utf8ToGbk("卖家小王"));
  Remember("pass", stored);
  InitMainWindow(window_, context_);
  EXPECT_EQ(controls().password->text(), u""_s);
  EXPECT_TRUE(
      controls().status_panels[1]->text().endsWith(u"] 记住的密码已损坏或被改动，请重新登陆"_s))
      << controls().status_panels[1]->text().toStdString();
}

}  // namespace
}  // namespace quorvane
