#include "text/html_text.h"

namespace quorvane {

std::string HtmlText(std::string_view text) {
  // Each of these bytes is below 0x40, so none is ever the second byte of a GBK character, and
  // ASCII, so none is ever part of a UTF-8 one.
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '\'':
        html += "&#39;";
        break;
      default:
        html += c;
    }
  }
  return html;
}

}  // namespace quorvane
