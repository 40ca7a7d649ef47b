#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// INI text as the Windows profile functions see it, so that a file from either platform reads
// the same. Names match ignoring ASCII case; only the first section of a name counts, and in it
// only the first entry of a key; blanks around names and values are dropped; ";" lines are
// comments; "[]" is the section with the empty name; lines before the first section and lines
// without "=" belong to no entry. Bytes are GBK: a byte of 0x80 or above and the byte after it
// are one character, never folded and never taken for a bracket. A UTF-8 byte-order mark at the
// start of the text is no part of its first line: reading passes over it, writing keeps it.

// The value of `key` in `section`, with one matching pair of surrounding quotes removed; empty
// when the section or the key is missing.
std::string ReadIniValue(std::string_view text, std::string_view section, std::string_view key);

// `text` with `key` in `section` set to `value`, every other line kept byte for byte. A missing
// key is added after the last entry of its section, a missing section at the end; added lines
// end the way the text's first line does. A value that reading would cut (blanks at its ends, a
// pair of quotes around it) is written between double quotes, which reading takes off.
//
// Nothing (nullopt) when the entry cannot be written so that it reads back: a line break
// anywhere, a "]" in the section or a section that ends in the first byte of a two-byte
// character (which would take the "]" after it), an empty key, or a key that holds "=" or
// begins with ";" or "[".
std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value);

}  // namespace quorvane
