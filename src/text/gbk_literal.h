#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "text/gbk_codec.h"

namespace quorvane {

// A fixed text of the program (a page marker, a status message), written in the source as
// UTF-8 and converted to GBK once, on first use, from any thread.
class GbkLiteral {
 public:
  constexpr explicit GbkLiteral(std::string_view utf8) : utf8_(utf8) {}
  GbkLiteral(const GbkLiteral&) = delete;
  GbkLiteral& operator=(const GbkLiteral&) = delete;

  const std::string& gbk() const {
    std::call_once(once_, [this] { gbk_ = Utf8ToGbk(utf8_); });
    return gbk_;
  }
  operator std::string_view() const { return gbk(); }  // NOLINT: used as a marker or message

 private:
  std::string_view utf8_;
  mutable std::once_flag once_;
  mutable std::string gbk_;
};

}  // namespace quorvane
