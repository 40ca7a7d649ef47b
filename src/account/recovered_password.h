#pragma once

#include <string>

namespace quorvane {

// A remembered password read back from ok.ini, and what became of it, for a front end that must
// say why it has to ask for the password again.
struct RecoveredPassword {
  enum class Outcome {
    kRecovered,     // the password, or nothing was remembered
    kUnreadable,    // not a whole value of ours: changed, cut short or never stored by us
    kKeyOutOfReach  // a whole value of ours, but no key at hand unseals it
  };
  std::string password;
  Outcome outcome = Outcome::kRecovered;
};

}  // namespace quorvane
