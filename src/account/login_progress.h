#pragma once

namespace quorvane {

// What a login tells while it runs: that it is sent, and that the marketplace took it, before
// the account is remembered (which may wait for another login's write of ok.ini). Called on the
// login's thread.
class LoginProgress {
 public:
  virtual ~LoginProgress() = default;
  virtual void Sending() = 0;
  virtual void LoggedIn() = 0;
};

}  // namespace quorvane
