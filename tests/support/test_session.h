#pragma once

#include "app/session.h"
#include "fake_window.h"
#include "net/http_options.h"
#include "net/market_hosts.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace quorvane::test {

// A session as the tests make one: ok.ini in a temporary directory of its own, the vault on the
// tests' private sealing key, and the client pointed at `hosts` (market-sim's, as HostsOf gives
// them) with `options`. Its status goes to `window`, or to its own FakeWindow when none is given.
// A test sets the recorder it needs. Every worker has ended before anything of it goes.
class TestSession {
 public:
  explicit TestSession(MarketHosts hosts, HttpOptions options = {}, StatusView* window = nullptr);
  ~TestSession();
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  FakeWindow fake_window;
  TempDir dir;
  SettingsFile settings;
  Session context;
};

}  // namespace quorvane::test
