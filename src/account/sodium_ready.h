#pragma once

namespace quorvane {

// Whether libsodium is initialised (done once, on first use, from any thread). Nothing of
// libsodium may be used when it is not.
bool SodiumReady();

}  // namespace quorvane
