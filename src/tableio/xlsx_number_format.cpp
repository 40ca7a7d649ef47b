#include "tableio/xlsx_number_format.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "text/ascii_case.h"

namespace quorvane {
namespace {

// The first section of a format code (the one for positive numbers), without colours and
// conditions in brackets but for elapsed-time ones, and without quoted text or escapes marked.
std::string FirstSection(std::string_view format) {
  std::string section;
  bool quoted = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '"') {
      quoted = !quoted;
      section += c;
    } else if (!quoted && c == '\\' && i + 1 < format.size()) {
      section += '"';
      section += format[++i];
      section += '"';
    } else if (!quoted && c == ';') {
      break;
    } else if (!quoted && c == '[') {
      const std::size_t close = format.find(']', i);
      i = close == std::string_view::npos ? format.size() : close;
    } else if (!quoted && (c == '_' || c == '*') && i + 1 < format.size()) {
      ++i;  // padding to the width of a character: nothing shown
    } else {
      section += c;
    }
  }
  return section;
}

bool IsDateFormat(const std::string& section) {
  bool quoted = false;
  for (const char c : section) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && std::string_view("ymdhsYMDHS").find(c) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

std::string General(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  std::string shown(text, written.ptr);
  // Excel shows at most 15 significant digits: 0.1 + 0.2 is "0.3", not "0.30000000000000004".
  if (shown.size() > 16) {
    std::snprintf(text, sizeof text, "%.15g", value);
    shown = text;
  }
  return shown;
}

std::string WithGrouping(std::string digits) {
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

// "0", "0.00", "#,##0.00", "0%", with text around them.
std::string Fixed(double value, const std::string& section) {
  const std::size_t first = section.find_first_of("0#?");
  const std::size_t last = section.find_last_of("0#?");
  const std::string_view body = std::string_view(section).substr(first, last - first + 1);
  const std::size_t point = body.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(body.size() - point - 1);
  const bool percent = section.find('%') != std::string::npos;
  const double shown = std::fabs(percent ? value * 100 : value);
  // Room for the largest double in full and a format's decimals; beyond them, as "General".
  char text[512];
  const auto written =
      std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed, decimals);
  if (written.ec != std::errc()) {
    return General(value);
  }
  std::string number(text, written.ptr);
  if (body.find(',') != std::string_view::npos) {
    const std::size_t dot = number.find('.');
    number = WithGrouping(number.substr(0, dot)) +
             (dot == std::string::npos ? std::string() : number.substr(dot));
  }
  std::string outside = section.substr(0, first);
  std::string after = section.substr(last + 1);
  std::erase(outside, '"');
  std::erase(after, '"');
  return (value < 0 ? "-" : "") + outside + number + after;
}

struct DateTime {
  int year, month, day, hour, minute, second;
};

DateTime DateTimeOf(double serial) {
  // Serial 60 is the 29 February 1900 that never was; the days from 61 on are one too many.
  const long long seconds_total = std::llround(serial * 86400.0);
  long long days = seconds_total / 86400;
  const long long seconds = seconds_total % 86400;
  if (days >= 61) {
    --days;
  }
  const std::chrono::sys_days day =
      std::chrono::sys_days{std::chrono::year{1899} / 12 / 31} + std::chrono::days{days};
  const std::chrono::year_month_day date{day};
  return {static_cast<int>(date.year()),          static_cast<int>(unsigned(date.month())),
          static_cast<int>(unsigned(date.day())), static_cast<int>(seconds / 3600),
          static_cast<int>(seconds / 60 % 60),    static_cast<int>(seconds % 60)};
}

std::string Padded(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

std::string Dated(double serial, const std::string& section) {
  const DateTime when = DateTimeOf(serial);
  std::string shown;
  bool after_hour = false;  // "m" after "h" is the minute
  for (std::size_t i = 0; i < section.size();) {
    const char c = static_cast<char>(FoldAscii(section[i]));
    if (section[i] == '"') {
      const std::size_t close = section.find('"', i + 1);
      const std::size_t end = close == std::string::npos ? section.size() : close;
      shown += section.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < section.size() && FoldAscii(section[i + run]) == c) {
      ++run;
    }
    const bool minute_next = section.find_first_of("sS", i + run) != std::string::npos &&
                             section.find_first_of("dDyY", i + run) == std::string::npos;
    switch (c) {
      case 'y':
        shown += run <= 2 ? Padded(when.year % 100, 2) : Padded(when.year, 4);
        break;
      case 'm':
        shown += after_hour || minute_next ? Padded(when.minute, run)
                                           : Padded(when.month, run >= 2 ? 2 : 1);
        after_hour = false;
        break;
      case 'd':
        shown += Padded(when.day, run >= 2 ? 2 : 1);
        break;
      case 'h':
        shown += Padded(when.hour, run >= 2 ? 2 : 1);
        after_hour = true;
        break;
      case 's':
        shown += Padded(when.second, run >= 2 ? 2 : 1);
        break;
      default:
        shown += section.substr(i, run);
        break;
    }
    i += run;
  }
  return shown;
}

}  // namespace

std::string ShownNumber(std::string_view value, std::string_view format) {
  double number = 0;
  const auto parsed = std::from_chars(value.data(), value.data() + value.size(), number);
  if (parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || format == "@") {
    return std::string(value);
  }
  const std::string section = FirstSection(format);
  if (EqualsIgnoringCase(section, "General") || section.empty()) {
    return General(number);
  }
  if (IsDateFormat(section)) {
    return Dated(number, section);
  }
  if (section.find_first_of("0#?") != std::string::npos) {
    return Fixed(number, section);
  }
  return General(number);
}

std::string_view BuiltInNumberFormat(int id) {
  switch (id) {
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    case 14:
      return "yyyy/m/d";
    case 20:
      return "h:mm";
    case 21:
      return "h:mm:ss";
    case 22:
      return "yyyy/m/d h:mm";
    case 49:
      return "@";
    default:
      return "General";
  }
}

}  // namespace quorvane
