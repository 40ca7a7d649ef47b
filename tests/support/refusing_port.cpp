#include "refusing_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quorvane::test {

RefusingPort::RefusingPort() : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    const int error = errno;
    if (socket_ >= 0) {
      close(socket_);
    }
    throw std::system_error(error, std::generic_category(), "RefusingPort");
  }
  port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  close(socket_);
}

std::string RefusingPort::HostPort() const {
  return "127.0.0.1:" + std::to_string(port_);
}

}  // namespace quorvane::test
