#include "recorded_request.h"

#include "text/ascii_case.h"

namespace quorvane::sim {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Form decoding: "%XX" is one byte, "+" a space; a broken escape stays as written.
std::string FormDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<std::string> FormValues(std::string_view form, std::string_view key) {
  std::vector<std::string> values;
  while (!form.empty()) {
    const auto end = form.find('&');
    const std::string_view pair = form.substr(0, end);
    const auto equals = pair.find('=');
    if (FormDecode(pair.substr(0, equals)) == key) {
      values.push_back(equals == std::string_view::npos ? std::string()
                                                        : FormDecode(pair.substr(equals + 1)));
    }
    form = end == std::string_view::npos ? std::string_view() : form.substr(end + 1);
  }
  return values;
}

std::string RecordedRequest::Path() const {
  return target.substr(0, target.find('?'));
}

std::string RecordedRequest::Query() const {
  const auto mark = target.find('?');
  return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

std::string RecordedRequest::QueryValue(std::string_view key) const {
  const std::vector<std::string> values = FormValues(Query(), key);
  return values.empty() ? std::string() : values.front();
}

std::string RecordedRequest::Header(std::string_view name) const {
  for (const HeaderField& field : headers) {
    if (EqualsIgnoringCase(field.name, name))
      return field.value;
  }
  return {};
}

std::string RecordedRequest::Cookie(std::string_view name) const {
  const std::string cookies = Header("Cookie");
  std::string_view rest = cookies;
  while (!rest.empty()) {
    const auto end = rest.find(';');
    const std::string_view pair = Trimmed(rest.substr(0, end));
    const auto equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
      return std::string(pair.substr(equals + 1));
    }
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return {};
}

}  // namespace quorvane::sim
