#include "net/gbk_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

#include "net/gbk_boundary.h"

namespace quorvane {
namespace {

// One conversion direction, opened once per thread: iconv descriptors keep shift state and
// must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (usable()) {
      iconv_close(cd_);
    }
  }

  // Converts all of `in`; where iconv refuses a character, `skip` tells how many input bytes
  // to drop and `replacement` is written instead.
  template <typename SkipLength>
  std::string Convert(std::string_view in, std::string_view replacement, SkipLength skip) {
    std::string out;
    if (!usable()) {
      return out;
    }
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
      const std::size_t dropped = skip(std::string_view(in_next, in_left));
      in_next += dropped;
      in_left -= dropped;
      out.resize(written);
      out.append(replacement);
      written = out.size();
      out.resize(written + in_left * 2 + 16);
    }
    out.resize(written);
    return out;
  }

 private:
  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t cd_;
};

// A character GBK has no letter for is dropped whole, as the text operations count it: a
// two-byte one takes its second byte along, and a byte that cannot follow a lead byte survives.
std::size_t OneGbkCharacter(std::string_view in) {
  return gbk::CharLength(in, 0);
}

// A character GBK has none for is dropped whole, one '?' for it; a byte that starts no
// UTF-8 sequence, or one whose sequence is cut short, is dropped alone.
std::size_t Utf8SequenceLength(std::string_view in) {
  const auto lead = static_cast<unsigned char>(in[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > in.size()) {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) {
      return 1;
    }
  }
  return length;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  thread_local Converter converter("UTF-8", "GBK");
  return converter.Convert(gbk, "\xEF\xBF\xBD", OneGbkCharacter);
}

std::string Utf8ToGbk(std::string_view utf8) {
  thread_local Converter converter("GBK", "UTF-8");
  return converter.Convert(utf8, "?", Utf8SequenceLength);
}

}  // namespace quorvane
