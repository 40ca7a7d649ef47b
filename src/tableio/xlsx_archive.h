#pragma once

#include <string>
#include <string_view>

struct zip;

namespace quorvane {

// An element's attributes as libxml2's SAX2 interface hands them over: read in place, never
// copied; valid only during the call that gives them.
class XmlAttributes {
 public:
  XmlAttributes(const unsigned char** attributes, int count)
      : attributes_(attributes), count_(count) {}

  // The value of the attribute of that name in no namespace; empty when there is none.
  std::string_view Value(std::string_view name) const;
  // The value of the attribute of that local name in some namespace, whatever its prefix (r:id).
  std::string_view NamespacedValue(std::string_view name) const;
  // Whether the element carries xml:space="preserve".
  bool PreservesSpace() const;

 private:
  std::string_view Find(std::string_view name, bool (*in_namespace)(std::string_view uri)) const;

  const unsigned char** attributes_;  // five pointers each: local name, prefix, URI, value, end
  int count_;
};

// What one part's XML holds, in document order, as it is parsed: an element written <c/> starts
// and ends. Text may come in several pieces, with references already decoded.
class XmlEvents {
 public:
  virtual ~XmlEvents() = default;
  virtual void Start(std::string_view name, const XmlAttributes& attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view) {}

  bool stopped() const { return stopped_; }

 protected:
  // Ends the parse after this event: what was looked for is found, or the part is refused.
  void Stop() { stopped_ = true; }

 private:
  bool stopped_ = false;
};

// A workbook's zip archive over its bytes, which must outlive it. Each part is unpacked as it is
// parsed, a piece at a time, and never held whole.
class XlsxArchive {
 public:
  explicit XlsxArchive(std::string_view bytes);
  XlsxArchive(const XlsxArchive&) = delete;
  XlsxArchive& operator=(const XlsxArchive&) = delete;
  ~XlsxArchive();

  bool opened() const { return archive_ != nullptr; }
  bool Has(const std::string& part) const;

  // Parses the part into `events`; the reason, in Chinese, when it is missing, encrypted,
  // packed in a way that cannot be read, larger than any list's, or no well-formed XML.
  std::string Parse(const std::string& part, XmlEvents& events);

 private:
  struct zip* archive_ = nullptr;
};

// How a workbook that cannot be read is refused: why, and what the seller can do about it.
std::string WorkbookRefused(std::string_view why);

}  // namespace quorvane
