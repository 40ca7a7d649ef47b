#pragma once

namespace quorvane {

// Makes sure this process never leaves a core dump, which would hold the password in clear:
// the core size limit goes to 0, soft and hard (so no child can raise it again), and the process
// is marked not dumpable, which also keeps other processes of the user from reading its memory.
// Called first thing in main().
void DisableCoreDumps();

}  // namespace quorvane
