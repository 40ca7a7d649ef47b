// The desktop notifier against a notification server of the test's own, on a private session
// bus (dbus-daemon, as a child of the test).
#include "watch/desktop_notifier.h"

#include <gio/gio.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "child_process.h"
#include "scoped_env.h"

namespace quorvane {
namespace {

using ::testing::HasSubstr;

constexpr const char* kInterface = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";

// org.freedesktop.Notifications on the bus at `address`, keeping what it is shown; its own
// thread runs its main loop.
class NotificationServer {
 public:
  struct Shown {
    std::string app;
    std::string summary;
    std::string body;
  };

  explicit NotificationServer(const std::string& address) {
    g_main_context_push_thread_default(context_);
    GError* error = nullptr;
    bus_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    EXPECT_NE(bus_, nullptr) << (error != nullptr ? error->message : "");
    g_clear_error(&error);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable kTable = {&NotificationServer::Call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus_, "/org/freedesktop/Notifications", node->interfaces[0],
                                      &kTable, this, nullptr, nullptr);
    g_dbus_node_info_unref(node);
    GVariant* owned = g_dbus_connection_call_sync(
        bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4U), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    EXPECT_NE(owned, nullptr);
    if (owned != nullptr) {
      g_variant_unref(owned);
    }
    g_main_context_pop_thread_default(context_);
    loop_ = g_main_loop_new(context_, FALSE);
    thread_ = std::thread([this] {
      g_main_context_push_thread_default(context_);
      g_main_loop_run(loop_);
      g_main_context_pop_thread_default(context_);
    });
  }

  ~NotificationServer() {
    g_main_loop_quit(loop_);
    thread_.join();
    g_main_loop_unref(loop_);
    g_object_unref(bus_);
    g_main_context_unref(context_);
  }

  std::vector<Shown> Notifications() {
    std::lock_guard guard(lock_);
    return shown_;
  }

 private:
  static void Call(GDBusConnection* /*bus*/, const gchar* /*sender*/, const gchar* /*path*/,
                   const gchar* /*interface*/, const gchar* /*method*/, GVariant* parameters,
                   GDBusMethodInvocation* invocation, gpointer self) {
    const gchar* app = nullptr;
    const gchar* summary = nullptr;
    const gchar* body = nullptr;
    g_variant_get(parameters, "(&su&s&s&sasa{sv}i)", &app, nullptr, nullptr, &summary, &body,
                  nullptr, nullptr, nullptr);
    auto& server = *static_cast<NotificationServer*>(self);
    {
      std::lock_guard guard(server.lock_);
      server.shown_.push_back({app, summary, body});
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7U));
  }

  GMainContext* context_ = g_main_context_new();
  GDBusConnection* bus_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  std::mutex lock_;
  std::vector<Shown> shown_;
};

const WatchMessage kMessage{"Quorvane：店铺 有 1 个宝贝状态变化",
                            {"新款<b>连衣裙</b>，¥128.00，已降权或屏蔽，排名 第1页第3位 → —"},
                            "/home/seller/.config/quorvane/shop.html"};

TEST(DesktopNotifierTest, TheNotificationReachesTheSessionsNotificationServer) {
  test::ChildProcess daemon("/usr/bin/dbus-daemon", {"--session", "--nofork", "--print-address=1"},
                            {"PATH=/usr/bin:/bin"});
  const std::string address = daemon.ReadOutputLine();
  ASSERT_FALSE(address.empty());
  NotificationServer server(address);
  const test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", address.c_str());

  const Status delivered = DesktopNotifier().Deliver(kMessage);
  ASSERT_TRUE(delivered) << delivered.error().detail;
  const std::vector<NotificationServer::Shown> shown = server.Notifications();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].app, "Quorvane");
  EXPECT_EQ(shown[0].summary, kMessage.title);
  // The servers read the body as markup: a title's own tags are text.
  EXPECT_THAT(shown[0].body, HasSubstr("新款&lt;b&gt;连衣裙&lt;/b&gt;"));
  EXPECT_THAT(shown[0].body, HasSubstr("shop.html"));
}

TEST(DesktopNotifierTest, WithoutASessionBusOrAServerOnItNothingIsDelivered) {
  {
    const test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    const Status none = DesktopNotifier().Deliver(kMessage);
    ASSERT_FALSE(none);
    EXPECT_THAT(none.error().detail, HasSubstr("没有会话总线"));
  }
  test::ChildProcess daemon("/usr/bin/dbus-daemon", {"--session", "--nofork", "--print-address=1"},
                            {"PATH=/usr/bin:/bin"});
  const std::string address = daemon.ReadOutputLine();
  const test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", address.c_str());
  const Status nobody = DesktopNotifier().Deliver(kMessage);
  ASSERT_FALSE(nobody);
  EXPECT_THAT(nobody.error().detail, HasSubstr("没有通知服务接收"));
}

}  // namespace
}  // namespace quorvane
