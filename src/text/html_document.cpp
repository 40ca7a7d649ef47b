#include "text/html_document.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>

#include "text/html_bytes.h"
#include "text/libxml2_ready.h"

namespace quorvane {
namespace {

// The node after `node` in document order below `top`, children first; null after the last.
const xmlNode* Next(const xmlNode* node, const xmlNode* top, bool enter) {
  if (enter && node->children != nullptr) {
    return node->children;
  }
  while (node != top) {
    if (node->next != nullptr) {
      return node->next;
    }
    node = node->parent;
  }
  return nullptr;
}

}  // namespace

bool HtmlNode::IsElement(std::string_view tag) const {
  return node_ != nullptr && node_->type == XML_ELEMENT_NODE && node_->name != nullptr &&
         tag == reinterpret_cast<const char*>(node_->name);
}

bool HtmlNode::HasClass(std::string_view token) const {
  if (node_ == nullptr || node_->type != XML_ELEMENT_NODE || token.empty()) {
    return false;
  }
  const xmlAttr* attribute = node_->properties;
  while (attribute != nullptr &&
         (attribute->name == nullptr ||
          std::string_view("class") != reinterpret_cast<const char*>(attribute->name))) {
    attribute = attribute->next;
  }
  if (attribute == nullptr) {
    return false;
  }
  // Read in the parser's own text, without a copy, when it is one piece: a name of ASCII bytes is
  // the same there, and no other character is a blank.
  const xmlNode* value = attribute->children;
  if (value != nullptr && value->next == nullptr && value->content != nullptr) {
    return HoldsName(reinterpret_cast<const char*>(value->content), token);
  }
  return HoldsName(Attribute("class").value_or(""), token);
}

std::optional<std::string> HtmlNode::Attribute(std::string_view name) const {
  if (node_ == nullptr || node_->type != XML_ELEMENT_NODE) {
    return std::nullopt;
  }
  for (const xmlAttr* attribute = node_->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (attribute->name == nullptr || name != reinterpret_cast<const char*>(attribute->name)) {
      continue;
    }
    std::string value;
    for (const xmlNode* child = attribute->children; child != nullptr; child = child->next) {
      AppendPageBytes(value, child->content);
    }
    return value;
  }
  return std::nullopt;
}

std::string HtmlNode::Text() const {
  std::string text;
  if (node_ == nullptr) {
    return text;
  }
  if (IsText()) {
    AppendPageBytes(text, node_->content);
    return text;
  }
  for (const xmlNode* at = Next(node_, node_, true); at != nullptr; at = Next(at, node_, true)) {
    if (at->type == XML_TEXT_NODE || at->type == XML_CDATA_SECTION_NODE) {
      AppendPageBytes(text, at->content);
    }
  }
  return text;
}

bool HtmlNode::IsComment(std::string_view content) const {
  return node_ != nullptr && node_->type == XML_COMMENT_NODE &&
         PageBytes(node_->content) == content;
}

bool HtmlNode::IsText() const {
  return node_ != nullptr &&
         (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE);
}

HtmlNode HtmlNode::NextSibling() const {
  return HtmlNode(node_ == nullptr ? nullptr : node_->next);
}

HtmlNode HtmlNode::Parent() const {
  return HtmlNode(node_ == nullptr ? nullptr : node_->parent);
}

bool HtmlNode::Walk(const std::function<bool(HtmlNode)>& visit) const {
  if (node_ == nullptr) {
    return true;
  }
  for (const xmlNode* at = Next(node_, node_, true); at != nullptr; at = Next(at, node_, true)) {
    if (!visit(HtmlNode(at))) {
      return false;
    }
  }
  return true;
}

HtmlNode HtmlNode::Find(const std::function<bool(HtmlNode)>& match) const {
  HtmlNode found;
  Walk([&](HtmlNode node) {
    if (match(node)) {
      found = node;
      return false;
    }
    return true;
  });
  return found;
}

std::vector<HtmlNode> HtmlNode::FindAll(const std::function<bool(HtmlNode)>& match) const {
  std::vector<HtmlNode> found;
  if (node_ == nullptr) {
    return found;
  }
  for (const xmlNode* at = Next(node_, node_, true); at != nullptr;) {
    const bool taken = match(HtmlNode(at));
    if (taken) {
      found.emplace_back(at);
    }
    at = Next(at, node_, !taken);
  }
  return found;
}

HtmlDocument::HtmlDocument(std::string_view page) {
  ReadyLibxml2();
  const std::string input = ParserInput(page);
  if (input.empty() || input.size() > INT_MAX) {
    return;
  }
  doc_.reset(htmlReadMemory(input.data(), static_cast<int>(input.size()), nullptr, "UTF-8",
                            HtmlParseOptions()));
}

HtmlDocument::~HtmlDocument() = default;

HtmlNode HtmlDocument::Root() const {
  return HtmlNode(reinterpret_cast<const xmlNode*>(doc_.get()));
}

void HtmlDocument::Free::operator()(_xmlDoc* doc) const {
  xmlFreeDoc(doc);
}

}  // namespace quorvane
