#include "watch/desktop_notifier.h"

// Windows has no session bus to ask: the desktop target is not delivered there, and says so.
namespace quorvane {

Status DesktopNotifier::Deliver(const WatchMessage& /*message*/) {
  return Failure{Failure::Kind::kTransport, "Windows 上不发送桌面通知，请改用群机器人或邮件"};
}

}  // namespace quorvane
