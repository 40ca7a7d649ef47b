#include "app/item_table_csv.h"

#include "net/gbk_codec.h"

namespace quorvane {
namespace {

constexpr char kFormulaGuard = '\'';

// A spreadsheet runs a cell that begins with one of these as a formula (a tab or CR it drops
// first); a cell of "'"s before one of them is guarded too, so that reading takes exactly one
// "'" off any cell.
bool NeedsFormulaGuard(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(kFormulaGuard);
  return first != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(cell[first]) != std::string_view::npos;
}

// After the guard when it needs one; quoted, with its quotes doubled, when it holds a comma, a
// quote, CR or LF.
std::string CsvField(std::string_view utf8) {
  const std::string cell =
      NeedsFormulaGuard(utf8) ? kFormulaGuard + std::string(utf8) : std::string(utf8);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    return cell;
  }
  std::string quoted = "\"";
  for (const char c : cell) {
    if (c == '"') {
      quoted += '"';
    }
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

template <typename Cell>
void AppendRecord(std::string& csv, Cell cell) {
  for (int column = 0; column < kItemColumnCount; ++column) {
    if (column > 0) {
      csv += ',';
    }
    csv += CsvField(cell(column));
  }
  csv += "\r\n";
}

}  // namespace

std::string UnguardedCsvCell(std::string cell) {
  if (cell.starts_with(kFormulaGuard) && NeedsFormulaGuard(cell)) {
    cell.erase(0, 1);
  }
  return cell;
}

std::string ItemTableCsv(ItemTable& table) {
  std::string csv(kUtf8ByteOrderMark);
  AppendRecord(csv, [](int column) { return std::string(kItemColumnHeaders[column]); });
  const int rows = table.RowCount();
  for (int row = 0; row < rows; ++row) {
    AppendRecord(csv, [&](int column) { return GbkToUtf8(table.GetCell(row, column)); });
  }
  return csv;
}

}  // namespace quorvane
