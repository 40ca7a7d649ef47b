#include "text/html_events.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <climits>

#include "text/html_bytes.h"
#include "text/libxml2_ready.h"

namespace quorvane {
namespace {

HtmlEvents& EventsOf(void* context) {
  return *static_cast<HtmlEvents*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

std::string_view NameOf(const xmlChar* name) {
  return name == nullptr ? std::string_view() : reinterpret_cast<const char*>(name);
}

void OnStart(void* context, const xmlChar* name, const xmlChar** attributes) {
  EventsOf(context).Start(NameOf(name), HtmlTag(attributes));
}

void OnEnd(void* context, const xmlChar* name) {
  EventsOf(context).End(NameOf(name));
}

void OnText(void* context, const xmlChar* text, int length) {
  EventsOf(context).Text(HtmlChars(text, length < 0 ? 0 : static_cast<std::size_t>(length)));
}

void OnComment(void* context, const xmlChar* text) {
  EventsOf(context).Comment(HtmlChars(text, NameOf(text).size()));
}

// Gathers the values of one attribute.
class AttributeValues final : public HtmlEvents {
 public:
  explicit AttributeValues(std::string_view name) : name_(name) {}

  void Start(std::string_view, const HtmlTag& tag) override {
    if (std::optional<std::string> value = tag.Attribute(name_)) {
      values_.push_back(std::move(*value));
    }
  }
  void End(std::string_view) override {}
  void Text(const HtmlChars&) override {}
  void Comment(const HtmlChars&) override {}

  std::vector<std::string> Take() { return std::move(values_); }

 private:
  std::string_view name_;
  std::vector<std::string> values_;
};

}  // namespace

void HtmlChars::AppendTo(std::string& bytes) const {
  AppendPageBytes(bytes, utf8_, length_);
}

std::string HtmlChars::Bytes() const {
  std::string bytes;
  AppendTo(bytes);
  return bytes;
}

const unsigned char* const* HtmlTag::Find(std::string_view name) const {
  for (const unsigned char** at = attributes_; at != nullptr && at[0] != nullptr; at += 2) {
    if (NameOf(at[0]) == name) {
      return at;
    }
  }
  return nullptr;
}

std::optional<std::string> HtmlTag::Attribute(std::string_view name) const {
  const unsigned char* const* found = Find(name);
  if (found == nullptr) {
    return std::nullopt;
  }
  return PageBytes(found[1]);
}

bool HtmlTag::HasClass(std::string_view token) const {
  const unsigned char* const* found = Find("class");
  // A name of ASCII bytes is the same in the parser's text, and no other character is a blank.
  return found != nullptr && found[1] != nullptr && HoldsName(NameOf(found[1]), token);
}

void ReadHtmlEvents(std::string_view page, HtmlEvents& events) {
  ReadyLibxml2();
  const std::string input = ParserInput(page);
  if (input.empty() || input.size() > INT_MAX) {
    return;
  }
  htmlParserCtxtPtr parser =
      htmlCreateMemoryParserCtxt(input.data(), static_cast<int>(input.size()));
  if (parser == nullptr) {
    return;
  }
  xmlSwitchEncoding(parser, XML_CHAR_ENCODING_UTF8);
  htmlSAXHandler handler{};
  handler.startElement = &OnStart;
  handler.endElement = &OnEnd;
  handler.characters = &OnText;
  handler.ignorableWhitespace = &OnText;
  handler.cdataBlock = &OnText;
  handler.comment = &OnComment;
  handler.initialized = 1;
  *parser->sax = handler;
  parser->_private = &events;
  parser->userData = parser;
  htmlCtxtUseOptions(parser, HtmlParseOptions());
  htmlParseDocument(parser);
  htmlFreeParserCtxt(parser);
}

std::vector<std::string> HtmlAttributeValues(std::string_view page, std::string_view name) {
  AttributeValues values(name);
  ReadHtmlEvents(page, values);
  return values.Take();
}

}  // namespace quorvane
