#pragma once

#include <string>

#include "outcome/result.h"

namespace quorvane {

// Who a login made the requests be made as, and what of it ok.ini keeps for the next start.
struct Account {
  // The account's name (GBK), as it was sent.
  std::string name;
  // Whether ok.ini now holds the name and its sealed password; its failure (kWriteFailed,
  // kUnreadable) when it could not be written, so that the next start would take the account
  // remembered before for this one.
  Status remembered = std::monostate{};
  // Whether the password went with the name, sealed: false when no place for a sealing key
  // could be had, and the name then stands with no password at all.
  bool password_sealed = false;
};

}  // namespace quorvane
