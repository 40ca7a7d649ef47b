#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include "tableio/table_records.h"
#include "tableio/xlsx_archive.h"
#include "tableio/xlsx_escapes.h"
#include "tableio/xlsx_number_format.h"
#include "tableio/xlsx_table.h"

namespace quorvane {
namespace {

// "xl/worksheets/sheet1.xml" for the target "worksheets/sheet1.xml" of a part in "xl/".
std::string PartOfTarget(const std::string& folder, std::string_view target) {
  return target.starts_with('/') ? std::string(target.substr(1)) : folder + std::string(target);
}

std::string FolderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelationshipsOf(const std::string& part) {
  const std::string folder = FolderOf(part);
  return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

int NumberOf(std::string_view text) {
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

struct Relationship {
  std::string type;
  std::string part;
};

// The relationships of a part to the others in the archive, by their ids.
class Relationships final : public XmlEvents {
 public:
  explicit Relationships(const std::string& of) : folder_(FolderOf(of)) {}

  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "Relationship" && attributes.Value("TargetMode") != "External") {
      by_id[std::string(attributes.Value("Id"))] = {
          std::string(attributes.Value("Type")), PartOfTarget(folder_, attributes.Value("Target"))};
    }
  }
  void End(std::string_view) override {}

  std::map<std::string, Relationship> by_id;

 private:
  std::string folder_;
};

// The id of the relationship to the workbook's first sheet.
class FirstSheet final : public XmlEvents {
 public:
  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "sheet") {
      id = attributes.NamespacedValue("id");
      Stop();
    }
  }
  void End(std::string_view) override {}

  std::string id;
};

// The text of one element that holds text alone (<t>, <v>). A text of blanks alone counts only
// where the element keeps its space (xml:space="preserve"), as spreadsheets write every text
// that begins or ends with one.
class ElementText {
 public:
  void Open(std::string& into, const XmlAttributes& attributes) {
    into_ = &into;
    begin_ = into.size();
    preserved_ = attributes.PreservesSpace();
  }
  void Text(std::string_view text) {
    if (into_ != nullptr) {
      into_->append(text);
    }
  }
  void Close() {
    if (into_ != nullptr && !preserved_ &&
        into_->find_first_not_of(" \t\r\n", begin_) == std::string::npos) {
      into_->resize(begin_);
    }
    into_ = nullptr;
  }

 private:
  std::string* into_ = nullptr;
  std::size_t begin_ = 0;
  bool preserved_ = false;
};

// The text of the <t> elements in a string item (<si>, <is>), leaving out phonetic runs (<rPh>).
class StringItemText {
 public:
  void Start(std::string_view name, const XmlAttributes& attributes) {
    if (name == "rPh") {
      ++phonetic_;
    } else if (name == "t" && phonetic_ == 0) {
      text_.Open(item_, attributes);
    }
  }
  void End(std::string_view name) {
    if (name == "rPh") {
      --phonetic_;
    } else if (name == "t") {
      text_.Close();
    }
  }
  void Text(std::string_view text) { text_.Text(text); }
  std::string Take() {
    text_.Close();
    phonetic_ = 0;
    return WithEscapesDecoded(std::exchange(item_, {}));
  }

 private:
  std::string item_;
  ElementText text_;
  int phonetic_ = 0;
};

// The workbook's strings that cells refer to by their index.
class SharedStrings final : public XmlEvents {
 public:
  void Start(std::string_view name, const XmlAttributes& attributes) override {
    item_.Start(name, attributes);
  }
  void End(std::string_view name) override {
    item_.End(name);
    if (name == "si") {
      strings.push_back(item_.Take());
    }
  }
  void Text(std::string_view text) override { item_.Text(text); }

  std::vector<std::string> strings;

 private:
  StringItemText item_;
};

// The number format of every cell style, by the index a cell's "s" gives.
class Styles final : public XmlEvents {
 public:
  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "numFmt") {
      custom_[NumberOf(attributes.Value("numFmtId"))] = attributes.Value("formatCode");
    } else if (name == "cellXfs") {
      in_cell_formats_ = true;
    } else if (in_cell_formats_ && name == "xf") {
      format_ids_.push_back(NumberOf(attributes.Value("numFmtId")));
    }
  }
  void End(std::string_view name) override {
    if (name == "cellXfs") {
      in_cell_formats_ = false;
    }
  }

  std::string_view FormatOf(std::size_t style) const {
    if (style >= format_ids_.size()) {
      return "General";
    }
    const int id = format_ids_[style];
    const auto found = custom_.find(id);
    return found != custom_.end() ? std::string_view(found->second) : BuiltInNumberFormat(id);
  }

 private:
  std::map<int, std::string> custom_;
  std::vector<int> format_ids_;
  bool in_cell_formats_ = false;
};

// The 0-based column of a reference such as "AB12"; nothing when it names none.
std::optional<std::size_t> ColumnOfReference(std::string_view reference) {
  std::size_t column = 0;
  std::size_t letters = 0;
  while (letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z' &&
         letters < 3) {
    column = column * 26 + static_cast<std::size_t>(reference[letters] - 'A' + 1);
    ++letters;
  }
  if (letters == 0) {
    return std::nullopt;
  }
  return column - 1;
}

// What a cell's "t" says it holds.
enum class CellType { kNumber, kShared, kInline, kError, kBoolean, kFormulaText, kDate };

CellType CellTypeOf(std::string_view type) {
  if (type == "s") {
    return CellType::kShared;
  }
  if (type == "inlineStr") {
    return CellType::kInline;
  }
  if (type == "e") {
    return CellType::kError;
  }
  if (type == "b") {
    return CellType::kBoolean;
  }
  if (type == "str") {
    return CellType::kFormulaText;
  }
  return type == "d" ? CellType::kDate : CellType::kNumber;
}

// Reads the sheet's rows into TableRows as records, one row a record, the row's number its line.
class SheetRows final : public XmlEvents {
 public:
  SheetRows(const std::vector<std::string>& shared, const Styles& styles, TableRows& rows)
      : shared_(shared), styles_(styles), rows_(rows) {}

  void Start(std::string_view name, const XmlAttributes& attributes) override {
    if (name == "row") {
      const int number = NumberOf(attributes.Value("r"));
      record_.line = number > 0 ? number : record_.line + 1;
      record_.fields.clear();
      next_column_ = 0;
    } else if (name == "c") {
      column_ = ColumnOfReference(attributes.Value("r")).value_or(next_column_);
      type_ = CellTypeOf(attributes.Value("t"));
      style_ = static_cast<std::size_t>(NumberOf(attributes.Value("s")));
      value_.clear();
      inline_.Take();
    } else if (name == "v") {
      value_text_.Open(value_, attributes);
    } else if (type_ == CellType::kInline) {
      inline_.Start(name, attributes);
    }
  }

  void End(std::string_view name) override {
    if (name == "v") {
      value_text_.Close();
    } else if (name == "c") {
      EndCell();
    } else if (name == "row") {
      EndRow();
    } else if (type_ == CellType::kInline) {
      inline_.End(name);
    }
  }

  void Text(std::string_view text) override {
    value_text_.Text(text);
    if (type_ == CellType::kInline) {
      inline_.Text(text);
    }
  }

  std::string error;

 private:
  void Refuse(std::string why) {
    error = std::move(why);
    Stop();
  }

  void EndCell() {
    std::string text;
    switch (type_) {
      case CellType::kShared: {
        std::size_t index = 0;
        const auto parsed = std::from_chars(value_.data(), value_.data() + value_.size(), index);
        if (parsed.ec != std::errc() || parsed.ptr != value_.data() + value_.size() ||
            index >= shared_.size()) {
          return Refuse("第" + std::to_string(record_.line) + "行引用了工作簿中没有的字符串");
        }
        text = shared_[index];
        break;
      }
      case CellType::kInline:
        text = inline_.Take();
        break;
      case CellType::kError:
        return Refuse("第" + std::to_string(record_.line) + "行在应有值的地方是错误值 " + value_);
      case CellType::kBoolean:
        text = value_ == "1" ? "TRUE" : "FALSE";
        break;
      case CellType::kFormulaText:
        text = WithEscapesDecoded(value_);
        break;
      case CellType::kDate:
        text = value_;
        break;
      case CellType::kNumber:
        text = value_.empty() ? std::string() : ShownNumber(value_, styles_.FormatOf(style_));
        break;
    }
    if (record_.fields.size() <= column_) {
      record_.fields.resize(column_ + 1);
    }
    record_.fields[column_] = std::move(text);
    next_column_ = column_ + 1;
  }

  void EndRow() {
    // A spreadsheet leaves out the empty cells at a row's end, and writes rows with nothing in
    // them: the first are filled in to the headers' width, the second passed over as blank lines.
    const auto last = std::find_if(record_.fields.rbegin(), record_.fields.rend(),
                                   [](const std::string& field) { return !field.empty(); });
    const std::size_t used = static_cast<std::size_t>(record_.fields.rend() - last);
    if (used == 0) {
      return;
    }
    record_.fields.resize(std::max(used, width_));
    if (width_ == 0) {
      width_ = used;
    }
    if (!rows_.Take(record_)) {
      Stop();
    }
  }

  const std::vector<std::string>& shared_;
  const Styles& styles_;
  TableRows& rows_;
  TableRecord record_;
  std::size_t width_ = 0;
  std::size_t column_ = 0;
  std::size_t next_column_ = 0;
  CellType type_ = CellType::kNumber;
  std::size_t style_ = 0;
  std::string value_;
  ElementText value_text_;
  StringItemText inline_;
};

struct WorkbookParts {
  std::string sheet;
  std::string shared_strings;
  std::string styles;
};

std::string FindParts(XlsxArchive& archive, WorkbookParts& parts) {
  std::string workbook = "xl/workbook.xml";
  if (archive.Has("_rels/.rels")) {
    Relationships package("");
    if (archive.Parse("_rels/.rels", package).empty()) {
      for (const auto& [id, relationship] : package.by_id) {
        if (relationship.type.ends_with("/officeDocument")) {
          workbook = relationship.part;
        }
      }
    }
  }
  if (!archive.Has(workbook)) {
    return WorkbookRefused("文件是 zip 压缩包，但不是 Excel 工作簿");
  }
  Relationships relationships(workbook);
  if (std::string error = archive.Parse(RelationshipsOf(workbook), relationships); !error.empty()) {
    return error;
  }
  FirstSheet first_sheet;
  if (std::string error = archive.Parse(workbook, first_sheet); !error.empty()) {
    return error;
  }
  const auto sheet = relationships.by_id.find(first_sheet.id);
  if (sheet == relationships.by_id.end()) {
    return "工作簿中没有工作表";
  }
  parts.sheet = sheet->second.part;
  for (const auto& [id, relationship] : relationships.by_id) {
    if (relationship.type.ends_with("/sharedStrings")) {
      parts.shared_strings = relationship.part;
    } else if (relationship.type.ends_with("/styles")) {
      parts.styles = relationship.part;
    }
  }
  return {};
}

}  // namespace

bool IsCompoundFile(std::string_view bytes) {
  return bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

bool IsZipArchive(std::string_view bytes) {
  return bytes.starts_with("PK\x03\x04");
}

TableRead TableFromXlsx(std::string_view bytes) {
  if (IsCompoundFile(bytes)) {
    return {{}, WorkbookRefused("文件是 .xls 工作簿或已加密的工作簿"), {}};
  }
  XlsxArchive archive(bytes);
  if (!IsZipArchive(bytes) || !archive.opened()) {
    return {{}, WorkbookRefused("文件不是可读的 .xlsx 工作簿"), {}};
  }
  WorkbookParts parts;
  if (std::string error = FindParts(archive, parts); !error.empty()) {
    return {{}, std::move(error), {}};
  }
  SharedStrings shared;
  if (!parts.shared_strings.empty() && archive.Has(parts.shared_strings)) {
    if (std::string error = archive.Parse(parts.shared_strings, shared); !error.empty()) {
      return {{}, std::move(error), {}};
    }
  }
  Styles styles;
  if (!parts.styles.empty() && archive.Has(parts.styles)) {
    if (std::string error = archive.Parse(parts.styles, styles); !error.empty()) {
      return {{}, std::move(error), {}};
    }
  }
  TableRows rows(true);
  SheetRows sheet(shared.strings, styles, rows);
  // A row that cannot be taken stops the parse, so a damaged part is its first fault.
  std::string error = archive.Parse(parts.sheet, sheet);
  if (!sheet.error.empty()) {
    error = std::move(sheet.error);
  }
  if (!error.empty()) {
    return {{}, std::move(error), {}};
  }
  return std::move(rows).Read();
}

}  // namespace quorvane
