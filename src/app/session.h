#pragma once

#include <atomic>

#include "app/held_token.h"
#include "app/window.h"
#include "app/worker_pool.h"
#include "check/check_tally.h"
#include "items/item_list.h"
#include "items/verdict_recorder.h"
#include "net/http_client.h"
#include "settings/settings.h"

namespace quorvane {

class UserVault;

// What the application layer works with: each front end's main() owns one session, and tests
// make theirs pointed at the simulated marketplace; the commands are given the parts they need. Its
// workers end (stopped, then joined) before anything else of it does.
struct Session {
  ~Session() { http.Stop(); }

  // The status line and a run's progress, in the window or on the terminal's standard error.
  StatusView& window;
  // The window's buttons, delete question, account and desktop, when the front end is a window;
  // none in the terminal.
  Window* window_controls = dynamic_cast<Window*>(&window);
  SettingsFile& settings;
  CheckTally tally{};
  // The shop's items, with whose they are: what the listing gives, the checks judge and the
  // actions act on.
  ItemList items{};
  // The seller centre's form token.
  HeldToken seller_token{};
  // The seller account the requests are made as, once a login or the seller centre has told it
  // (GBK); empty until then.
  HeldToken seller_account{};
  // Guards against a second listing or run starting while one is in progress.
  std::atomic<bool> listing_running{false};
  std::atomic<bool> query_run_running{false};
  // A bulk delist or delete is under way: its button waits for it.
  std::atomic<bool> delisting{false};
  std::atomic<bool> deleting{false};
  // Whether the requests are made in a session of the web login, remembered or just made.
  std::atomic<bool> web_session{false};
  // The marketplace's hosts, the requests' options and the session's cookies.
  HttpClient http;
  // Seals what the session remembers (the password, the web login's cookies).
  UserVault& vault;
  // Keeps every verdict as it becomes known; none records nothing. Set by main() before any
  // check starts, and it outlives the workers.
  VerdictRecorder* recorder = nullptr;
  // Last, so that its threads are joined while everything they use still stands.
  WorkerPool workers{};
};

}  // namespace quorvane
