#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tableio/table_records.h"

namespace quorvane {

// Splits a table's text into records, one cell at a time, as RFC 4180 reads CSV and as
// spreadsheets write tab-separated text too: cells between separators, records ended by CR LF
// or LF (the last one may lack it), blank lines passed over; a cell that begins with a quote
// runs to the closing quote, over separators and line breaks, with its quotes doubled inside.
// A cell without quotes is what `plain` makes of it.
class RecordSplitter {
 public:
  using PlainCell = std::string (*)(std::string_view cell);

  RecordSplitter(std::string_view text, char separator, PlainCell plain)
      : text_(text), separator_(separator), plain_(plain) {}

  // The records, or nothing with `error` set (in UTF-8, naming the line).
  std::optional<std::vector<TableRecord>> Split();

  std::string error;

 private:
  bool AtLineEnd() const;
  void SkipLineEnd();
  void EndRecord();
  std::string ReadPlain();
  bool ReadQuoted(std::string& field);

  std::string_view text_;
  char separator_;
  PlainCell plain_;
  std::size_t at_ = 0;
  int line_ = 1;
  int record_line_ = 1;
  std::vector<std::string> fields_;
  std::vector<TableRecord> records_;
};

// The rows of a table's text (RowsFromRecords), after a UTF-8 byte-order mark if it has one.
TableRead RowsOfSeparatedText(std::string_view text, char separator,
                              RecordSplitter::PlainCell plain);

}  // namespace quorvane
