#pragma once

#include <optional>
#include <vector>

#include "account/sealing_key.h"

namespace quorvane {

// Where the per-user sealing key is kept between runs.
class SealingKeyStore {
 public:
  virtual ~SealingKeyStore() = default;

  // The key kept here; nullopt when there is none or it cannot be read now.
  virtual std::optional<SealingKey> Load() = 0;
  // Keeps `candidate` unless a key is kept here already, and gives the key kept now: the
  // candidate, or the key that was there (say, one another process stored meanwhile); nullopt
  // when nothing could be kept.
  virtual std::optional<SealingKey> StoreIfAbsent(const SealingKey& candidate) = 0;
  // Every key that may have sealed a value: the one Load gives, and for a store made of several
  // the keys of the others too.
  virtual std::vector<SealingKey> LoadEvery() {
    std::vector<SealingKey> keys;
    if (std::optional<SealingKey> key = Load()) {
      keys.push_back(*key);
    }
    return keys;
  }
};

}  // namespace quorvane
