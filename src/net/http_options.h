#pragma once

#include <chrono>
#include <string>

namespace quorvane {

// How requests are made: their time-outs, how many redirects they follow, whom they trust.
struct HttpOptions {
  std::chrono::milliseconds connect_timeout{18000};
  std::chrono::milliseconds idle_timeout{18000};   // no byte sent or received for this long
  std::chrono::milliseconds total_timeout{60000};  // the whole request, redirects included
  long max_redirects = 10;
  std::string extra_ca_file;  // a PEM trusted besides the system's store (tests)
};

}  // namespace quorvane
