#include <windows.h>

#include <array>
#include <cstring>
#include <optional>

#include "text/charset_converter.h"
#include "text/gbk_boundary.h"

namespace quorvane {
namespace {

enum class Charset { kUnknown, kUtf8, kGbk, kGb18030, kUtf16Le, kUtf16Be };

Charset CharsetNamed(const char* name) {
  static constexpr std::array<std::pair<const char*, Charset>, 6> kNames = {{
      {"UTF-8", Charset::kUtf8},
      {"GBK", Charset::kGbk},
      {"CP936", Charset::kGbk},
      {"GB18030", Charset::kGb18030},
      {"UTF-16LE", Charset::kUtf16Le},
      {"UTF-16BE", Charset::kUtf16Be},
  }};
  for (const auto& [known, charset] : kNames) {
    if (lstrcmpiA(known, name) == 0) {
      return charset;
    }
  }
  return Charset::kUnknown;
}

// One character as UTF-16 code units (one, or a surrogate pair).
struct Units {
  std::array<wchar_t, 2> unit{};
  int count = 0;
};

// The user-defined areas: glibc's GBK maps none of them, code page 936 maps them to the private
// use area. Refusing those code points keeps both builds to one set of characters.
bool PrivateUse(const Units& units) {
  return units.count == 1 && units.unit[0] >= 0xE000 && units.unit[0] <= 0xF8FF;
}

// The byte length the character at the start of `in` claims, 0 when no character can start
// there (or one is cut off at the end).
std::size_t ClaimedLength(Charset charset, std::string_view in) {
  const auto lead = static_cast<unsigned char>(in[0]);
  std::size_t length = 1;
  switch (charset) {
    case Charset::kUtf8:
      if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
      } else if (lead >= 0x80) {
        return 0;
      }
      break;
    case Charset::kGbk:
      length = gbk::CharLength(in, 0);
      // A lead byte standing alone, and 0xFF, are no characters; 0x80 is the euro sign.
      if (length == 1 && lead > 0x80) {
        return 0;
      }
      break;
    case Charset::kGb18030:
      if (lead >= 0x81 && lead <= 0xFE) {
        if (in.size() < 2) {
          return 0;
        }
        const auto second = static_cast<unsigned char>(in[1]);
        length = second >= 0x30 && second <= 0x39 ? 4 : 2;
      } else if (lead >= 0x80) {
        return 0;
      }
      break;
    case Charset::kUtf16Le:
    case Charset::kUtf16Be:
      length = 2;
      break;
    case Charset::kUnknown:
      return 0;
  }
  return length <= in.size() ? length : 0;
}

wchar_t Utf16Unit(Charset charset, const char* bytes) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  const auto second = static_cast<unsigned char>(bytes[1]);
  return static_cast<wchar_t>(charset == Charset::kUtf16Le ? first | (second << 8)
                                                           : (first << 8) | second);
}

bool HighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool LowSurrogate(wchar_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

UINT CodePage(Charset charset) {
  switch (charset) {
    case Charset::kUtf8:
      return CP_UTF8;
    case Charset::kGbk:
      return 936;
    case Charset::kGb18030:
      return 54936;
    default:
      return 0;
  }
}

// Asked once: where the code page is missing (Wine), each asking looks for its table on disk
// again, which for every character of a long list takes minutes.
bool HasGb18030CodePage() {
  static const bool has = IsValidCodePage(54936) != 0;
  return has;
}

// GB18030 where the system has no code page 54936 (Wine): its two-byte characters are code page
// 936's, user-defined areas included, and its four-byte ones beyond the BMP are numbered in
// order from U+10000. The four-byte ones inside the BMP follow a table only the code page
// has, and are refused.
std::optional<std::pair<Units, std::size_t>> Gb18030WithoutItsCodePage(std::string_view bytes) {
  Units units;
  if (bytes.size() == 2) {
    units.count =
        MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), 2, units.unit.data(), 2);
    if (units.count <= 0) {
      return std::nullopt;
    }
    return std::pair{units, bytes.size()};
  }
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (byte(0) < 0x90 || byte(0) > 0xE3 || byte(2) < 0x81 || byte(2) > 0xFE || byte(3) < 0x30 ||
      byte(3) > 0x39) {
    return std::nullopt;
  }
  const unsigned long index = ((byte(0) - 0x90UL) * 10 + (byte(1) - 0x30UL)) * 1260 +
                              (byte(2) - 0x81UL) * 10 + (byte(3) - 0x30UL);
  if (index > 0xFFFFF) {
    return std::nullopt;
  }
  units.unit[0] = static_cast<wchar_t>(0xD800 + (index >> 10));
  units.unit[1] = static_cast<wchar_t>(0xDC00 + (index & 0x3FF));
  units.count = 2;
  return std::pair{units, bytes.size()};
}

// The character at the start of `in` and its byte length; nothing when it is refused.
std::optional<std::pair<Units, std::size_t>> Decode(Charset charset, std::string_view in) {
  std::size_t length = ClaimedLength(charset, in);
  if (length == 0) {
    return std::nullopt;
  }
  Units units;
  if (charset == Charset::kUtf16Le || charset == Charset::kUtf16Be) {
    units.unit[0] = Utf16Unit(charset, in.data());
    units.count = 1;
    if (LowSurrogate(units.unit[0])) {
      return std::nullopt;
    }
    if (HighSurrogate(units.unit[0])) {
      if (in.size() < 4) {
        return std::nullopt;
      }
      units.unit[1] = Utf16Unit(charset, in.data() + 2);
      if (!LowSurrogate(units.unit[1])) {
        return std::nullopt;
      }
      units.count = 2;
      length = 4;
    }
    return std::pair{units, length};
  }
  if (static_cast<unsigned char>(in[0]) < 0x80) {
    units.unit[0] = static_cast<wchar_t>(in[0]);
    units.count = 1;
    return std::pair{units, length};
  }
  if (charset == Charset::kGb18030 && !HasGb18030CodePage()) {
    return Gb18030WithoutItsCodePage(in.substr(0, length));
  }
  units.count = MultiByteToWideChar(CodePage(charset), MB_ERR_INVALID_CHARS, in.data(),
                                    static_cast<int>(length), units.unit.data(), 2);
  if (units.count <= 0 || (charset == Charset::kGbk && PrivateUse(units))) {
    return std::nullopt;
  }
  return std::pair{units, length};
}

// Appends `units` in `charset`; false when it has no character for them.
bool Encode(Charset charset, const Units& units, std::string& out) {
  if (units.count == 1 && units.unit[0] < 0x80) {
    out += static_cast<char>(units.unit[0]);
    return true;
  }
  if (charset == Charset::kGbk && PrivateUse(units)) {
    return false;
  }
  std::array<char, 8> bytes{};
  int written = 0;
  if (charset == Charset::kUtf8) {
    written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units.unit.data(), units.count,
                                  bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  } else if (charset == Charset::kGbk) {
    BOOL used_default = FALSE;
    written =
        WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, units.unit.data(), units.count, bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, &used_default);
    if (used_default) {
      return false;
    }
  }
  if (written <= 0) {
    return false;
  }
  out.append(bytes.data(), static_cast<std::size_t>(written));
  return true;
}

}  // namespace

struct CharsetConverter::Engine {
  Charset to;
  Charset from;

  bool usable() const {
    return from != Charset::kUnknown && (to == Charset::kUtf8 || to == Charset::kGbk);
  }
};

CharsetConverter::CharsetConverter(const char* to, const char* from)
    : engine_(std::make_unique<Engine>(Engine{CharsetNamed(to), CharsetNamed(from)})) {}

CharsetConverter::~CharsetConverter() = default;

bool CharsetConverter::Usable() const {
  return engine_->usable();
}

std::size_t CharsetConverter::Run(std::string_view in, std::string& out,
                                  std::string_view replacement, SkipLength skip) {
  out.reserve(in.size() * 2);
  std::size_t read = 0;
  while (read < in.size()) {
    const std::string_view rest = in.substr(read);
    if (const auto character = Decode(engine_->from, rest);
        character && Encode(engine_->to, character->first, out)) {
      read += character->second;
      continue;
    }
    if (skip == nullptr) {
      break;
    }
    read += skip(rest);
    out.append(replacement);
  }
  return read;
}

}  // namespace quorvane
