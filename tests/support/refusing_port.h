#pragma once

#include <cstdint>
#include <string>

namespace quorvane::test {

// A loopback port that refuses every connection for as long as this lives: its socket is bound,
// so nothing else can take the port meanwhile, and never listens.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  std::uint16_t port() const { return port_; }
  std::string HostPort() const;  // "127.0.0.1:PORT"

 private:
  int socket_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace quorvane::test
