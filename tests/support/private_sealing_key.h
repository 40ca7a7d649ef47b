#pragma once

#include <filesystem>

#include "account/user_vault.h"

namespace quorvane::test {

// Sends the sealing key of remembered passwords to a key file in a directory of this test
// program's own, never to the keyring of whoever runs the tests, and gives that directory (what
// $XDG_DATA_HOME names from now on, for this program and the programs it starts). Later calls
// change nothing.
const std::filesystem::path& UsePrivateSealingKey();

// The vault of the test program's contexts: its key in the key file of that directory.
UserVault& PrivateVault();

}  // namespace quorvane::test
