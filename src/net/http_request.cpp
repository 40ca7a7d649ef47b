/*
 * Process-wide front door for requests: one locked settings object holds the options and the UI
 * pump with the thread it belongs to. A request or pause takes copies of what it needs under the
 * lock and works without it, so a slow transfer does not block other threads, and a pump may
 * itself start requests or change settings.
 */
#include "net/http_request.h"

#include <mutex>
#include <thread>

#include "net/http_transfer.h"
#include "net/shared_cookies.h"

namespace quorvane {
namespace {

struct EngineSettings {
  std::mutex lock;
  HttpOptions options;
  std::function<void()> pump;
  std::thread::id pump_thread;
};

// Never destroyed: workers may still be sending while the process ends.
EngineSettings& Settings() {
  static EngineSettings* const settings = new EngineSettings;
  return *settings;
}

// The pump when this is the thread that installed it, else nothing.
std::function<void()> PumpOfThisThread() {
  EngineSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  // Until a pump is installed the stored id is the default one, which equals no running thread's.
  if (settings.pump_thread != std::this_thread::get_id())
    return {};
  return settings.pump;
}

}  // namespace

HttpReply HttpExchange(std::string_view url, std::string_view method, std::string_view body,
                       Redirects redirects) {
  // The options are copied here, so a later SetHttpOptions does not touch this transfer.
  HttpTransfer transfer(url, method, body, redirects, CurrentHttpOptions());
  return transfer.Run(PumpOfThisThread());
}

std::string HttpRequest(std::string_view url, std::string_view method, std::string_view body) {
  return HttpExchange(url, method, body).body;
}

void SetHttpOptions(const HttpOptions& options) {
  EngineSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  settings.options = options;
}

HttpOptions CurrentHttpOptions() {
  EngineSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  return settings.options;
}

void InstallUiEventPump(std::function<void()> pump) {
  EngineSettings& settings = Settings();
  std::lock_guard guard(settings.lock);
  // Pump and thread change together under the lock. A second call replaces both, so a thread that
  // installed one earlier no longer has it.
  settings.pump = std::move(pump);
  settings.pump_thread = std::this_thread::get_id();
}

void PauseBetweenRequests(std::chrono::milliseconds pause) {
  constexpr std::chrono::milliseconds kPumpInterval{10};
  const std::function<void()> pump = PumpOfThisThread();
  if (!pump) {
    std::this_thread::sleep_for(pause);
    return;
  }
  // The end is fixed beforehand, so time spent inside the pump counts towards the pause.
  const auto end = std::chrono::steady_clock::now() + pause;
  for (auto now = std::chrono::steady_clock::now(); now < end;
       now = std::chrono::steady_clock::now()) {
    pump();
    // The last sleep is cut to what remains: with a pump that takes no time, a pause of 25 ms
    // sleeps about 10, 10 and 5.
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kPumpInterval, end - now));
  }
}

void ClearHttpCookies() {
  SharedCookieCommand("ALL");
}

}  // namespace quorvane
