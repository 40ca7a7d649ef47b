#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::sim {

struct HeaderField {
  std::string name;
  std::string value;
};

// One request exactly as it arrived.
struct RecordedRequest {
  std::string method;
  std::string target;                // path and query as on the request line, undecoded
  std::string version;               // "HTTP/1.1"
  std::vector<HeaderField> headers;  // in arrival order
  std::string body;

  std::string Path() const;   // target up to "?"
  std::string Query() const;  // target after "?", "" when none
  // Value of a query key, percent-decoded to raw bytes; "" when absent.
  std::string QueryValue(std::string_view key) const;
  // First header of that name (ignoring case); "" when absent.
  std::string Header(std::string_view name) const;
  // The value of one cookie sent in the Cookie header; "" when absent.
  std::string Cookie(std::string_view name) const;
};

// Every value of `key` in a form or query text ("a=1&b=2"), in order, percent-decoded to raw
// bytes ("+" is a space).
std::vector<std::string> FormValues(std::string_view form, std::string_view key);

enum class FaultKind {
  kResetMidBody,  // send `at_byte` bytes of the body, then drop the connection
  kStall,         // send `at_byte` bytes, then send nothing for `delay`
  kErrorStatus,   // answer `status` with `body` (any status, 200 for a short page) and `headers`
  kRedirect,      // `redirect_status` (302 unless set) to `location`, with `headers`
  kRedirectLoop,  // 302 to the request's own target, for ever
  kZeroByte,      // the route's body with a zero byte inserted at `at_byte`
  kLatency,       // wait `delay` before answering normally
  kHugeBody,      // the route's body padded to `size` bytes
  kInvalidGbk,    // the route's body with bytes no GBK text holds inserted at `at_byte`
  kEndlessBody,   // the route's body, then spaces for ever: chunked, without Content-Length
  kDrip,          // the route's body one byte at a time, `delay` between two bytes
};

struct Fault {
  FaultKind kind = FaultKind::kErrorStatus;
  int status = 500;
  std::string body{};
  std::string location{};
  int redirect_status = 302;
  std::vector<HeaderField> headers{};  // sent with an error status or a redirect (Retry-After)
  std::size_t at_byte = 0;
  std::size_t size = 0;
  std::chrono::milliseconds delay{0};
  int times = -1;  // how many requests it hits; -1 for all
  int skip = 0;    // how many of its requests pass unharmed before it starts to hit
};

struct Reply {
  int status = 200;
  std::vector<HeaderField> headers;  // e.g. Set-Cookie, Location, Content-Type
  std::string body;
  // A fault the route itself asks for on this answer (say, the results of an item whose search
  // breaks off), applied as an injected one would be; an injected fault goes first. Faults
  // decided before the route runs (latency, error status, redirects) are not taken from here.
  std::optional<Fault> fault{};
};

// What a route answers a request with. Runs on the server's threads: guard shared state.
using Handler = std::function<Reply(const RecordedRequest&)>;

// A marketplace on loopback: routes by path (without query), records every request, and
// injects faults on request. Serves HTTP, or HTTPS with the given certificate.
class MarketSim {
 public:
  struct Options {
    std::uint16_t port = 0;    // 0: an ephemeral port
    std::string tls_cert_pem;  // both set: HTTPS
    std::string tls_key_pem;
  };

  MarketSim();
  explicit MarketSim(Options options);
  ~MarketSim();
  MarketSim(const MarketSim&) = delete;
  MarketSim& operator=(const MarketSim&) = delete;

  std::uint16_t Port() const;
  std::string HostPort() const;  // "127.0.0.1:PORT"
  std::string BaseUrl() const;   // "http://127.0.0.1:PORT" (https:// with TLS)

  // Requests whose path equals `path` go to `handler`; unknown paths get 404.
  void Route(std::string path, Handler handler);
  // Faults for requests whose path equals `path` ("" for every path).
  void InjectFault(std::string path, Fault fault);
  void ClearFaults();

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
  void ClearRequests();
  // The highest number of requests to `path` that were being answered at the same time, each
  // from its arrival until its answer was made and handed over for sending.
  int MaxConcurrent(std::string_view path) const;

  // The server's inner state, opaque outside market_sim.cpp.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace quorvane::sim
