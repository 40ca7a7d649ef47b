#pragma once

#include "account/user_vault.h"

namespace quorvane {

// quorvane-cli session: says on standard output whether a web login's session is remembered
// and when its cookies expire. 0 when one is remembered, 1 when none is (or it does not unseal).
int RunSessionCommand(UserVault& vault);

}  // namespace quorvane
