#include "text/iconv_converter.h"

#include <cerrno>

namespace quorvane {

IconvConverter::~IconvConverter() {
  if (usable()) {
    iconv_close(cd_);
  }
}

std::string IconvConverter::Convert(std::string_view in, std::string_view replacement,
                                    SkipLength skip) {
  std::string out;
  if (usable()) {
    Run(in, out, replacement, skip);
  }
  return out;
}

IconvConverter::Exact IconvConverter::ConvertExactly(std::string_view in) {
  Exact exact;
  if (!usable()) {
    exact.failed_at = 0;
    return exact;
  }
  if (const std::size_t read = Run(in, exact.text, {}, nullptr); read < in.size()) {
    exact.failed_at = read;
  }
  return exact;
}

std::size_t IconvConverter::Run(std::string_view in, std::string& out, std::string_view replacement,
                                SkipLength skip) {
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  out.resize(in.size() * 2 + 16);
  // iconv's interface is not const-correct; it only reads the input.
  char* in_next = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  std::size_t written = 0;
  while (in_left > 0) {
    char* out_next = out.data() + written;
    std::size_t out_left = out.size() - written;
    const std::size_t result = iconv(cd_, &in_next, &in_left, &out_next, &out_left);
    written = out.size() - out_left;
    if (result != static_cast<std::size_t>(-1)) {
      break;
    }
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ, or EINVAL for a character cut off at the end of the input.
    if (skip == nullptr) {
      break;
    }
    const std::size_t dropped = skip(std::string_view(in_next, in_left));
    in_next += dropped;
    in_left -= dropped;
    out.resize(written);
    out.append(replacement);
    written = out.size();
    out.resize(written + in_left * 2 + 16);
  }
  out.resize(written);
  return in.size() - in_left;
}

}  // namespace quorvane
