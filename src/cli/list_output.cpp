#include "cli/list_output.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/output_file.h"
#include "tableio/xlsx_table.h"
#include "texts/failure_text.h"

namespace quorvane {
namespace {

const std::string& OutputName(const CliOptions& options) {
  static const std::string standard_output(kStandardOutputName);
  return options.output ? *options.output : standard_output;
}

std::string Shown(const std::string& name) {
  return name == kStandardOutputName ? "标准输出" : name;
}

}  // namespace

int CheckListOutput(const CliOptions& options) {
  if (OutputName(options) == kStandardOutputName && options.format == TableFormat::kXlsx &&
      isatty(STDOUT_FILENO) == 1) {
    std::fprintf(stderr,
                 "quorvane-cli: xlsx 工作簿不能显示在终端上：请用 --output FILE.xlsx 写到文件，"
                 "或把标准输出重定向到文件\n");
    return kExitUsage;
  }
  if (const int error = WhyOutputNotWritable(OutputName(options)); error != 0) {
    std::fprintf(stderr, "quorvane-cli: 无法把列表写到 %s：%s\n",
                 Shown(OutputName(options)).c_str(), std::strerror(error));
    return kExitUsage;
  }
  return kExitDone;
}

int CheckListFits(const CliOptions& options, std::size_t rows) {
  if (options.format != TableFormat::kXlsx || rows <= kMaxXlsxItems) {
    return kExitDone;
  }
  std::fprintf(
      stderr,
      "quorvane-cli: 列表有 %zu 行，.xlsx 工作表最多 %zu 行：请改用 --format csv、tsv 或 json\n",
      rows, kMaxXlsxItems);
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
    std::fprintf(stderr, "quorvane-cli: 宝贝未能全部列出，所以没有写入 %s\n", output.c_str());
    return kExitFailed;
  }
  const Result<std::string> written = WriteTable(items, options.format);
  if (!written) {
    std::fprintf(stderr, "quorvane-cli: 无法把列表写到 %s：%s（%s）\n", Shown(output).c_str(),
                 FailureText(written.error(), AskedPage::kOther).c_str(),
                 written.error().detail.c_str());
    return kExitFailed;
  }
  const OutputFailure failure = WriteOutputFile(output, written.value());
  if (failure.error != 0) {
    std::fprintf(stderr, "quorvane-cli: 无法把列表写到 %s：%s%s\n", Shown(output).c_str(),
                 std::strerror(failure.error), failure.kept.c_str());
    return kExitFailed;
  }
  return kExitDone;
}

}  // namespace quorvane
