#include "cli/tsv_table.h"

#include <vector>

#include "app/item_table_csv.h"
#include "cli/table_records.h"
#include "net/gbk_codec.h"

namespace quorvane {
namespace {

std::string Escaped(std::string_view cell) {
  std::string escaped;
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

std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(Unescaped(line.substr(start, tab - start)));
    if (tab == std::string_view::npos) {
      return cells;
    }
    start = tab + 1;
  }
}

}  // namespace

std::string TsvFromTable(ItemTable& table) {
  std::string tsv;
  AppendLine(tsv, [](int column) { return std::string(kItemColumnHeaders[column]); });
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    AppendLine(tsv, [&](int column) { return GbkToUtf8(table.GetCell(row, column)); });
  }
  return tsv;
}

TableRead TableFromTsv(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) {
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  std::vector<TableRecord> records;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (!line.empty()) {
      records.push_back({line_number, Cells(line)});
    }
  }
  return RowsFromRecords(records);
}

}  // namespace quorvane
