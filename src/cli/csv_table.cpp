#include "cli/csv_table.h"

#include <optional>
#include <vector>

#include "app/item_table_csv.h"
#include "cli/table_records.h"

namespace quorvane {
namespace {

// Splits the text into records, one cell at a time.
class CsvSplitter {
 public:
  explicit CsvSplitter(std::string_view text) : text_(text) {}

  // The records, or nothing with `error` set.
  std::optional<std::vector<TableRecord>> Split() {
    while (at_ < text_.size()) {
      if (fields_.empty() && AtLineEnd()) {
        SkipLineEnd();  // a blank line
        record_line_ = line_;
        continue;
      }
      std::string field;
      if (text_[at_] == '"') {
        if (!ReadQuoted(field)) {
          return std::nullopt;
        }
      } else {
        ReadPlain(field);
      }
      fields_.push_back(UnguardedCsvCell(std::move(field)));
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        if (at_ == text_.size()) {
          fields_.emplace_back();  // a last cell left empty
        }
        continue;
      }
      SkipLineEnd();
      EndRecord();
    }
    if (!fields_.empty()) {
      EndRecord();
    }
    return std::move(records_);
  }

  std::string error;

 private:
  bool AtLineEnd() const {
    return text_[at_] == '\n' ||
           (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n');
  }

  void SkipLineEnd() {
    if (at_ < text_.size() && text_[at_] == '\r') {
      ++at_;
    }
    if (at_ < text_.size() && text_[at_] == '\n') {
      ++at_;
      ++line_;
    }
  }

  void EndRecord() {
    records_.push_back({record_line_, std::move(fields_)});
    fields_.clear();
    record_line_ = line_;
  }

  void ReadPlain(std::string& field) {
    while (at_ < text_.size() && text_[at_] != ',' && !AtLineEnd()) {
      field += text_[at_++];
    }
  }

  bool ReadQuoted(std::string& field) {
    const int opened_on = line_;
    ++at_;
    while (true) {
      if (at_ == text_.size()) {
        error = "the quoted cell begun on line " + std::to_string(opened_on) + " is never closed";
        return false;
      }
      const char c = text_[at_++];
      if (c != '"') {
        line_ += c == '\n' ? 1 : 0;
        field += c;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == '"') {
        field += '"';
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] != ',' && !AtLineEnd()) {
        error = "line " + std::to_string(line_) + " has text after the closing quote of a cell";
        return false;
      }
      return true;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int record_line_ = 1;
  std::vector<std::string> fields_;
  std::vector<TableRecord> records_;
};

}  // namespace

TableRead TableFromCsv(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) {
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  CsvSplitter splitter(text);
  std::optional<std::vector<TableRecord>> records = splitter.Split();
  if (!records) {
    return TableRead{{}, splitter.error};
  }
  return RowsFromRecords(*records);
}

}  // namespace quorvane
