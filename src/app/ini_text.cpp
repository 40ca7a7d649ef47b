#include "app/ini_text.h"

#include <cstddef>

#include "net/gbk_boundary.h"
#include "net/text_ops.h"

namespace quorvane {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal ignoring ASCII case; both bytes of a two-byte character must be equal as they are, so
// a second byte that happens to be a letter is never folded.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (gbk::IsLeadByte(a[i])) {
      if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1])) {
        return false;
      }
      ++i;
    } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
      return false;
    }
  }
  return true;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// One line of the text, with the offsets a rewrite needs.
struct IniLine {
  enum class Kind { kOther, kSection, kEntry };
  Kind kind = Kind::kOther;
  std::size_t content_end = 0;  // where the line break begins
  std::size_t end = 0;          // after the line break
  std::string_view name;        // section name or key, without blanks
  std::size_t value_begin = 0;  // entries: the value, after "=" and the blanks behind it
  std::string_view value;       // entries: without blanks
};

IniLine ParseLine(std::string_view text, std::size_t begin) {
  IniLine line;
  const std::size_t newline = text.find('\n', begin);
  if (newline == std::string_view::npos) {
    line.content_end = line.end = text.size();
  } else {
    line.end = newline + 1;
    line.content_end = newline > begin && text[newline - 1] == '\r' ? newline - 1 : newline;
  }
  const std::string_view content = text.substr(begin, line.content_end - begin);
  const std::string_view body = TrimBlanks(content);
  if (body.empty() || body.front() == ';') {
    return line;
  }
  if (body.front() == '[') {
    const std::size_t close = FindMarker(body.substr(1), "]");
    if (close != std::string_view::npos) {
      line.kind = IniLine::Kind::kSection;
      line.name = TrimBlanks(body.substr(1, close));
    }
    return line;
  }
  const std::size_t equals = body.find('=');
  if (equals == std::string_view::npos) {
    return line;
  }
  line.kind = IniLine::Kind::kEntry;
  line.name = TrimBlanks(body.substr(0, equals));
  std::size_t value_begin = static_cast<std::size_t>(body.data() - text.data()) + equals + 1;
  while (value_begin < line.content_end && IsBlank(text[value_begin])) {
    ++value_begin;
  }
  line.value_begin = value_begin;
  line.value = TrimBlanks(body.substr(equals + 1));
  return line;
}

std::string_view LineBreakOf(std::string_view text) {
  const std::size_t newline = text.find('\n');
  if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') {
    return "\r\n";
  }
  return "\n";
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool CanWrite(std::string_view section, std::string_view key, std::string_view value) {
  return !HasLineBreak(section) && FindMarker(section, "]") == std::string_view::npos &&
         !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
         key.front() != ';' && key.front() != '[' && !HasLineBreak(value);
}

}  // namespace

std::string ReadIniValue(std::string_view text, std::string_view section, std::string_view key) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  bool in_section = false;
  for (std::size_t at = 0; at < text.size();) {
    const IniLine line = ParseLine(text, at);
    at = line.end;
    if (line.kind == IniLine::Kind::kSection) {
      if (in_section) {
        break;
      }
      in_section = SameName(line.name, section);
    } else if (in_section && line.kind == IniLine::Kind::kEntry && SameName(line.name, key)) {
      return std::string(Unquote(line.value));
    }
  }
  return {};
}

std::optional<std::string> SetIniValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  if (!CanWrite(section, key, value)) {
    return std::nullopt;
  }
  const std::string_view line_break = LineBreakOf(text);
  std::string entry(key);
  entry += '=';
  entry += value;
  entry += line_break;

  bool in_section = false;
  std::size_t insert_at = std::string_view::npos;
  for (std::size_t at = 0; at < text.size();) {
    const IniLine line = ParseLine(text, at);
    at = line.end;
    if (line.kind == IniLine::Kind::kSection) {
      if (in_section) {
        break;
      }
      if (insert_at == std::string_view::npos && SameName(line.name, section)) {
        in_section = true;
        insert_at = line.end;
      }
    } else if (in_section && line.kind == IniLine::Kind::kEntry) {
      if (SameName(line.name, key)) {
        std::string rewritten(text.substr(0, line.value_begin));
        rewritten += value;
        rewritten += text.substr(line.content_end);
        return rewritten;
      }
      insert_at = line.end;
    }
  }

  const bool section_found = insert_at != std::string_view::npos;
  if (!section_found) {
    insert_at = text.size();
  }
  std::string rewritten(text.substr(0, insert_at));
  if (!rewritten.empty() && rewritten.back() != '\n') {
    rewritten += line_break;
  }
  if (!section_found) {
    rewritten += '[';
    rewritten += section;
    rewritten += ']';
    rewritten += line_break;
  }
  rewritten += entry;
  rewritten += text.substr(insert_at);
  return rewritten;
}

}  // namespace quorvane
