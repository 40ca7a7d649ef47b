#include "cli/list_output.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/output_file.h"
#include "cli/terminal_text.h"
#include "tableio/xlsx_table.h"

namespace quorvane {
namespace {

const std::string& OutputName(const CliOptions& options) {
  static const std::string standard_output(kStandardOutputName);
  return options.output ? *options.output : standard_output;
}

std::string Shown(const std::string& name) {
  return name == kStandardOutputName ? "standard output" : name;
}

}  // namespace

int CheckListOutput(const CliOptions& options) {
  if (OutputName(options) == kStandardOutputName && options.format == TableFormat::kXlsx &&
      isatty(STDOUT_FILENO) == 1) {
    std::fprintf(stderr,
                 "quorvane-cli: a workbook is no text for the terminal: give --output FILE.xlsx "
                 "or send standard output to a file\n");
    return kExitUsage;
  }
  if (const int error = WhyOutputNotWritable(OutputName(options)); error != 0) {
    std::fprintf(stderr, "quorvane-cli: cannot write the list to %s: %s\n",
                 Shown(OutputName(options)).c_str(), std::strerror(error));
    return kExitUsage;
  }
  return kExitDone;
}

int CheckListFits(const CliOptions& options, std::size_t rows) {
  if (options.format != TableFormat::kXlsx || rows <= kMaxXlsxItems) {
    return kExitDone;
  }
  WriteShown(stderr, "quorvane-cli: 列表有 " + std::to_string(rows) + " 行，.xlsx 工作表最多 " +
                         std::to_string(kMaxXlsxItems) + " 行：请改用 --format csv、tsv 或 json\n");
  return kExitUsage;
}

int WriteList(CliSession& session, const CliOptions& options, bool whole) {
  std::vector<Item> items = session.context.items.Snapshot();
  if (options.changes) {
    std::erase_if(items, [](const Item& item) { return !ChangedStanding(item.verdict); });
  }
  if (const int fits = CheckListFits(options, items.size()); fits != kExitDone) {
    return fits;
  }
  const std::string& output = OutputName(options);
  if (!whole && output != kStandardOutputName) {
    std::fprintf(stderr, "quorvane-cli: the listing broke off, so %s is left as it was\n",
                 output.c_str());
    return kExitFailed;
  }
  const Result<std::string> written = WriteTable(items, options.format);
  if (!written) {
    std::fprintf(stderr, "quorvane-cli: %s\n", written.error().detail.c_str());
    return kExitFailed;
  }
  const OutputFailure failure = WriteOutputFile(output, written.value());
  if (failure.error != 0) {
    std::fprintf(stderr, "quorvane-cli: cannot write the list to %s: %s%s\n", Shown(output).c_str(),
                 std::strerror(failure.error), failure.kept.c_str());
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace quorvane
