#include "test_session.h"

#include <utility>

#include "private_sealing_key.h"

namespace quorvane::test {

TestSession::TestSession(MarketHosts hosts, HttpOptions options, StatusView* window)
    : settings(dir.path() / "ok.ini"),
      context{.window = window != nullptr ? *window : fake_window,
              .settings = settings,
              .http = HttpClient(std::move(hosts), std::move(options)),
              .vault = PrivateVault()} {}

TestSession::~TestSession() {
  context.workers.WaitUntilIdle();
}

}  // namespace quorvane::test
