#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/memory_item_table.h"
#include "cli/list_encoding.h"
#include "tableio/table_format.h"

// The bytes of an --input file: decoding and reading never crash, and every list that reads
// comes back cell for cell through each of the formats, guards, quotes and escapes included.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvane;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const DecodedList text = DecodeList(bytes);
  if (!text.error.empty()) {
    return 0;
  }
  const TableRead read = ReadTable(text.utf8, TableFormatOf("list", text.utf8));
  if (!read.error.empty()) {
    return 0;
  }
  MemoryItemTable table;
  for (const TableRow& cells : read.rows) {
    const int row = table.AppendRow(cells[kColumnNumber]);
    for (int column = kColumnTitle; column < kItemColumnCount; ++column) {
      table.SetCell(row, column, cells[column]);
    }
  }
  for (const TableFormat format : {TableFormat::kTsv, TableFormat::kCsv, TableFormat::kJson}) {
    const std::string written = WriteTable(table, format);
    const TableRead again = ReadTable(written, TableFormatOf("list", written));
    if (!again.error.empty() || again.rows != read.rows) {
      std::abort();
    }
  }
  return 0;
}
