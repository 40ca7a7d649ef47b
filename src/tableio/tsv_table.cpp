#include "tableio/tsv_table.h"

#include "tableio/formula_guard.h"
#include "tableio/item_cells.h"
#include "tableio/record_splitter.h"
#include "tableio/table_records.h"

namespace quorvane {
namespace {

// A cell that begins with "'" before a would-be formula gets one "'" more, as in CSV, so that
// reading can take the guard off a spreadsheet's cells and ours alike. A quote that begins a
// cell is escaped: spreadsheets begin a quoted cell with it.
std::string Escaped(std::string_view raw) {
  const std::string cell = raw.starts_with('\'') ? GuardedCell(raw) : std::string(raw);
  std::string escaped;
  if (cell.starts_with('"')) {
    escaped += '\\';
  }
  for (const char c : cell) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string Unescaped(std::string_view cell) {
  std::string text;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      text += cell[i];
      continue;
    }
    switch (cell[i + 1]) {
      case '\\':
        text += '\\';
        break;
      case 't':
        text += '\t';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case '"':
        text += '"';
        break;
      default:
        text += cell[i];
        continue;
    }
    ++i;
  }
  return text;
}

template <typename Cell>
void AppendLine(std::string& tsv, Cell cell) {
  for (int column = 0; column < kItemColumnCount; ++column) {
    if (column > 0) {
      tsv += '\t';
    }
    tsv += Escaped(cell(column));
  }
  tsv += '\n';
}

}  // namespace

std::string TsvFromItems(const std::vector<Item>& items) {
  std::string tsv;
  AppendLine(tsv, [](int column) { return std::string(kItemColumnHeaders[column]); });
  for (const Item& item : items) {
    AppendLine(tsv, [&](int column) { return CellText(item, column); });
  }
  return tsv;
}

TableRead TableFromTsv(std::string_view text) {
  return RowsOfSeparatedText(text, '\t', Unescaped);
}

}  // namespace quorvane
