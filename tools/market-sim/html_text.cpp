#include "html_text.h"

namespace quorvane::sim {

std::string HtmlText(std::string_view gbk) {
  // Each of these bytes is below 0x40, so none is ever the second byte of a GBK character.
  std::string html;
  for (const char c : gbk) {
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

}  // namespace quorvane::sim
