#pragma once

#include <string>

namespace quorvane {

// A remembered password read back from ok.ini, and what became of it, for a front end that must
// say why it has to ask for the password again.
struct RecoveredPassword {
  enum class Outcome {
    kRecovered,      // the password, or nothing was remembered
    kUnreadable,     // not a whole value of ours: changed, cut short or never stored by us
    kAltered,        // a whole value of ours that no key at hand unseals: changed since
    kKeyOutOfReach,  // a whole value of ours, and no key at hand to unseal it with
  };
  std::string password;
  Outcome outcome = Outcome::kRecovered;
};

}  // namespace quorvane
