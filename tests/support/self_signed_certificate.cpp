#include "self_signed_certificate.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvane::test {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate() {
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
      "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      (dir_.path() / "key.pem").string() + "' -out '" + CertFile() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) {
    throw std::runtime_error("cannot make a certificate: " + command);
  }
}

std::string SelfSignedCertificate::CertFile() const {
  return (dir_.path() / "cert.pem").string();
}

sim::MarketSim::Options SelfSignedCertificate::ServerOptions() const {
  return {.tls_cert_pem = FileText(CertFile()), .tls_key_pem = FileText(dir_.path() / "key.pem")};
}

}  // namespace quorvane::test
