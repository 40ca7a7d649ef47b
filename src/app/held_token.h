#pragma once

#include <mutex>
#include <string>

namespace quorvane {

// The seller centre's form token the session holds: fetched by one command, used by the next,
// on any thread. It belongs to the seller's login it was fetched in, so a new login forgets it.
class HeldToken {
 public:
  std::string Get() const;
  void Set(std::string token);
  void Forget() { Set({}); }

 private:
  mutable std::mutex lock_;
  std::string token_;
};

}  // namespace quorvane
