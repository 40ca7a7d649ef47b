#include "cli/list_input.h"

#include <cstdio>

#include "app/private_files.h"
#include "cli/exit_status.h"
#include "cli/table_format.h"

namespace quorvane {
namespace {

// Far beyond any shop's list, and still small enough to hold in memory twice.
constexpr std::size_t kMaxListBytes = 256u << 20;

int BadInput(const std::string& path, const std::string& problem) {
  std::fprintf(stderr, "quorvane-cli: %s: %s\n", path.c_str(), problem.c_str());
  return kExitUsage;
}

}  // namespace

int LoadList(CliSession& session, const std::string& path) {
  const FileBytes file = ReadSmallFile(path, kMaxListBytes);
  if (file.status == FileBytes::Status::kMissing) {
    return BadInput(path, "no such file");
  }
  if (file.status != FileBytes::Status::kRead) {
    return BadInput(path, "cannot be read (not a readable file of at most 256 MiB)");
  }
  const TableRead read = ReadTable(file.bytes, TableFormatOf(path, file.bytes));
  if (!read.error.empty()) {
    return BadInput(path, read.error);
  }
  ItemTable& table = session.window.Table();
  for (const TableRow& cells : read.rows) {
    const int row = table.AppendRow(cells[kColumnNumber]);
    for (int column = kColumnTitle; column < kItemColumnCount; ++column) {
      table.SetCell(row, column, cells[column]);
    }
  }
  return kExitDone;
}

}  // namespace quorvane
