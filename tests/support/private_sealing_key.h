#pragma once

#include <filesystem>

namespace quorvane::test {

// Sends the sealing key of remembered passwords to a key file in a directory of this test
// program's own, never to the keyring of whoever runs the tests, and gives that directory (what
// $XDG_DATA_HOME names from now on). The password vault picks its store once per process, so
// this must come before the first password is sealed; later calls change nothing.
const std::filesystem::path& UsePrivateSealingKey();

}  // namespace quorvane::test
