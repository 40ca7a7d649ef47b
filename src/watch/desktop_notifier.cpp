#include "watch/desktop_notifier.h"

#include <gio/gio.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace quorvane {
namespace {

constexpr int kCallTimeoutMs = 10000;

struct ObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
struct VariantDeleter {
  void operator()(GVariant* variant) const { g_variant_unref(variant); }
};

// GLib's error as a failure, freeing it.
Failure BusFailure(GError* error, const char* what) {
  std::string detail =
      std::string(what) + (error != nullptr ? "：" + std::string(error->message) : "");
  g_clear_error(&error);
  return {Failure::Kind::kTransport, detail};
}

// The body as the notification servers' markup reads it.
std::string MarkupSafe(const std::string& text) {
  char* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
  std::string safe(escaped);
  g_free(escaped);
  return safe;
}

}  // namespace

Status DesktopNotifier::Deliver(const WatchMessage& message) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr || *address == '\0') {
    return Failure{Failure::Kind::kTransport, "没有会话总线：当前没有人登录桌面"};
  }
  GError* error = nullptr;
  const std::unique_ptr<GDBusConnection, ObjectDeleter> bus(g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error));
  if (!bus) {
    return BusFailure(error, "连不上会话总线");
  }
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  const std::string body = MarkupSafe(PlainText(message));
  const std::unique_ptr<GVariant, VariantDeleter> reply(g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "Notify",
      g_variant_new("(susssasa{sv}i)", "Quorvane", 0U, "quorvane", message.title.c_str(),
                    body.c_str(), &actions, &hints, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error));
  if (!reply) {
    return BusFailure(error, "没有通知服务接收这条通知");
  }
  return std::monostate{};
}

}  // namespace quorvane
