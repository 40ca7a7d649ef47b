#pragma once

#include <string>

namespace quorvane {

struct DecodedList {
  std::string utf8;   // the text without its byte-order mark
  std::string error;  // which encoding failed on which line, in UTF-8; empty when it read
};

}  // namespace quorvane
