#include "account/sodium_ready.h"

#include <sodium.h>

namespace quorvane {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace quorvane
