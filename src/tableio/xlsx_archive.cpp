#include "tableio/xlsx_archive.h"

#include <libxml/parser.h>
#include <zip.h>

#include <cstdint>
#include <cstring>

#include "text/libxml2_ready.h"

namespace quorvane {
namespace {

constexpr std::string_view kSaveAsPlainWorkbook = "请在表格软件中另存为 .xlsx 或 .csv";
// No part of a list's workbook comes near this unpacked; a part that does is a zip bomb.
constexpr std::uint64_t kMaxPartBytes = 1ull << 30;

std::string_view ViewOf(const xmlChar* text) {
  return text == nullptr ? std::string_view()
                         : std::string_view(reinterpret_cast<const char*>(text));
}

// Whether the zero-ended `text` is `name`, without measuring it first.
bool IsName(const xmlChar* text, std::string_view name) {
  return std::strncmp(reinterpret_cast<const char*>(text), name.data(), name.size()) == 0 &&
         text[name.size()] == 0;
}

struct ParseState {
  XmlEvents& events;
  xmlParserCtxtPtr parser = nullptr;

  void StopWhenAsked() const {
    if (events.stopped()) {
      xmlStopParser(parser);
    }
  }
};

ParseState& StateOf(void* context) {
  return *static_cast<ParseState*>(context);
}

void OnStart(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int,
             const xmlChar**, int attribute_count, int, const xmlChar** attributes) {
  ParseState& parse = StateOf(context);
  if (!parse.events.stopped()) {
    parse.events.Start(ViewOf(name), XmlAttributes(attributes, attribute_count));
    parse.StopWhenAsked();
  }
}

void OnEnd(void* context, const xmlChar* name, const xmlChar*, const xmlChar*) {
  ParseState& parse = StateOf(context);
  if (!parse.events.stopped()) {
    parse.events.End(ViewOf(name));
    parse.StopWhenAsked();
  }
}

void OnText(void* context, const xmlChar* text, int length) {
  ParseState& parse = StateOf(context);
  if (!parse.events.stopped() && length > 0) {
    parse.events.Text(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
    parse.StopWhenAsked();
  }
}

void Unsaid(void*, xmlErrorPtr) {}

// Only elements and text: no entity is looked up, so no DTD can define or fetch one.
xmlSAXHandler EventHandler() {
  xmlSAXHandler handler{};
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = OnStart;
  handler.endElementNs = OnEnd;
  handler.characters = OnText;
  handler.ignorableWhitespace = OnText;
  handler.cdataBlock = OnText;
  handler.serror = Unsaid;
  return handler;
}

// One part of the archive, handed to libxml2 as it is unpacked.
struct PartStream {
  zip_file_t* file = nullptr;
  std::uint64_t unpacked = 0;
  bool failed = false;
};

int ReadPart(void* context, char* buffer, int length) {
  auto& stream = *static_cast<PartStream*>(context);
  const zip_int64_t got = zip_fread(stream.file, buffer, static_cast<zip_uint64_t>(length));
  stream.unpacked += got > 0 ? static_cast<std::uint64_t>(got) : 0;
  if (got < 0 || stream.unpacked > kMaxPartBytes) {
    stream.failed = true;
    return -1;
  }
  return static_cast<int>(got);
}

// The part is closed by the one who opened it.
int ClosePart(void*) {
  return 0;
}

std::string Damaged(const std::string& part) {
  return "工作簿的部件 " + part + " 已损坏";
}

}  // namespace

std::string_view XmlAttributes::Value(std::string_view name) const {
  return Find(name, [](std::string_view uri) { return uri.empty(); });
}

std::string_view XmlAttributes::NamespacedValue(std::string_view name) const {
  return Find(name, [](std::string_view uri) { return !uri.empty(); });
}

bool XmlAttributes::PreservesSpace() const {
  return Find("space", [](std::string_view uri) { return uri == ViewOf(XML_XML_NAMESPACE); }) ==
         "preserve";
}

std::string_view XmlAttributes::Find(std::string_view name,
                                     bool (*in_namespace)(std::string_view uri)) const {
  for (int i = 0; i < count_; ++i) {
    const xmlChar* const* attribute = attributes_ + 5 * i;
    if (IsName(attribute[0], name) && in_namespace(ViewOf(attribute[2]))) {
      return {reinterpret_cast<const char*>(attribute[3]),
              static_cast<std::size_t>(attribute[4] - attribute[3])};
    }
  }
  return {};
}

XlsxArchive::XlsxArchive(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_ == nullptr) {
      zip_source_free(source);
    }
  }
  zip_error_fini(&error);
}

XlsxArchive::~XlsxArchive() {
  if (archive_ != nullptr) {
    zip_discard(archive_);
  }
}

bool XlsxArchive::Has(const std::string& part) const {
  return zip_name_locate(archive_, part.c_str(), 0) >= 0;
}

std::string XlsxArchive::Parse(const std::string& part, XmlEvents& events) {
  PartStream stream;
  stream.file = zip_fopen(archive_, part.c_str(), 0);
  if (stream.file == nullptr) {
    const int code = zip_error_code_zip(zip_get_error(archive_));
    zip_error_clear(archive_);
    return code == ZIP_ER_NOPASSWD || code == ZIP_ER_ENCRNOTSUPP ? WorkbookRefused("工作簿已加密")
                                                                 : "工作簿缺少部件 " + part;
  }
  ReadyLibxml2();
  xmlSAXHandler handler = EventHandler();
  ParseState parse{events};
  // The parser reads the part straight into its own buffer as it needs more of it.
  parse.parser =
      xmlCreateIOParserCtxt(&handler, &parse, ReadPart, ClosePart, &stream, XML_CHAR_ENCODING_NONE);
  bool well_formed = false;
  if (parse.parser != nullptr) {
    xmlCtxtUseOptions(parse.parser,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    xmlParseDocument(parse.parser);
    well_formed = parse.parser->wellFormed != 0;
    xmlFreeParserCtxt(parse.parser);
  }
  zip_fclose(stream.file);
  if (stream.unpacked > kMaxPartBytes) {
    return "工作簿的部件 " + part + " 解压后超过 1 GiB";
  }
  return (well_formed || events.stopped()) && !stream.failed ? "" : Damaged(part);
}

std::string WorkbookRefused(std::string_view why) {
  return std::string(why) + "：" + std::string(kSaveAsPlainWorkbook);
}

}  // namespace quorvane
