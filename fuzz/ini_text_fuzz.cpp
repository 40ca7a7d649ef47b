#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "settings/ini_text.h"

// A section, a key and a value, then the rest as the file's text. Reading never crashes; an
// entry that SetIniValue agrees to write reads back as written, and writing it again changes
// nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(24);
  const std::string key = input.ConsumeRandomLengthString(24);
  const std::string value = input.ConsumeRandomLengthString(64);
  const std::string text = input.ConsumeRemainingBytesAsString();

  if (quorvane::ReadIniValue(text, section, key).size() > text.size())
    std::abort();
  const std::optional<std::string> written = quorvane::SetIniValue(text, section, key, value);
  if (!written)
    return 0;
  if (quorvane::ReadIniValue(*written, section, key) != value)
    std::abort();
  if (quorvane::SetIniValue(*written, section, key, value) != written)
    std::abort();
  return 0;
}
