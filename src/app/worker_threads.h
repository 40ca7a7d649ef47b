#pragma once

#include <functional>

namespace quorvane {

// Long work (a listing, a login, a query run, each check) runs on a detached thread of its own.
// Nobody joins them: closing the window ends the process while they run. The count of threads
// still running lets the terminal front end and the tests wait for the work to end.
void StartWorker(std::function<void()> work);
void WaitForWorkers();
int RunningWorkers();

}  // namespace quorvane
