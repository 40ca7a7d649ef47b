#pragma once

#include <iconv.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// One conversion direction on glibc iconv. A descriptor keeps shift state, so one converter must
// never be used by two threads at once.
class IconvConverter {
 public:
  // How many input bytes to drop where iconv refuses a character; `rest` starts there.
  using SkipLength = std::size_t (*)(std::string_view rest);

  IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  ~IconvConverter();

  // Converts all of `in`; where iconv refuses a character, `skip` bytes are dropped and
  // `replacement` is written instead. Empty when the conversion cannot be had at all.
  std::string Convert(std::string_view in, std::string_view replacement, SkipLength skip);

  struct Exact {
    std::string text;                      // what converted, up to the first refused byte
    std::optional<std::size_t> failed_at;  // the input offset of that byte; nothing when all did
  };
  // Converts `in` as it is, stopping at the first character iconv refuses (also one cut off at
  // the end).
  Exact ConvertExactly(std::string_view in);

 private:
  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts into `out` and gives the number of input bytes read: all of them, unless `skip` is
  // null and a character was refused.
  std::size_t Run(std::string_view in, std::string& out, std::string_view replacement,
                  SkipLength skip);

  iconv_t cd_;
};

}  // namespace quorvane
