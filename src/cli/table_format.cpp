#include "cli/table_format.h"

#include <algorithm>
#include <cctype>

#include "app/item_table_csv.h"
#include "cli/csv_table.h"
#include "cli/json_table.h"
#include "cli/tsv_table.h"

namespace quorvane {
namespace {

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A JSON text opens with "[" or "{"; a tab in the first line makes it tab-separated; anything
// else is taken for CSV.
TableFormat FormatOfText(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) {
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (text[first] == '[' || text[first] == '{')) {
    return TableFormat::kJson;
  }
  const std::string_view first_line = text.substr(0, text.find('\n'));
  return first_line.find('\t') != std::string_view::npos ? TableFormat::kTsv : TableFormat::kCsv;
}

}  // namespace

std::optional<TableFormat> TableFormatNamed(std::string_view name) {
  if (name == "tsv") {
    return TableFormat::kTsv;
  }
  if (name == "csv") {
    return TableFormat::kCsv;
  }
  if (name == "json") {
    return TableFormat::kJson;
  }
  return std::nullopt;
}

TableFormat TableFormatOf(const std::filesystem::path& path, std::string_view text) {
  const std::string extension = Lowered(path.extension().string());
  if (extension == ".tsv" || extension == ".tab") {
    return TableFormat::kTsv;
  }
  if (extension == ".csv") {
    return TableFormat::kCsv;
  }
  if (extension == ".json") {
    return TableFormat::kJson;
  }
  return FormatOfText(text);
}

std::string WriteTable(ItemTable& table, TableFormat format) {
  switch (format) {
    case TableFormat::kCsv:
      return ItemTableCsv(table);
    case TableFormat::kJson:
      return JsonFromTable(table);
    case TableFormat::kTsv:
      break;
  }
  return TsvFromTable(table);
}

TableRead ReadTable(std::string_view text, TableFormat format) {
  switch (format) {
    case TableFormat::kCsv:
      return TableFromCsv(text);
    case TableFormat::kJson:
      return TableFromJson(text);
    case TableFormat::kTsv:
      break;
  }
  return TableFromTsv(text);
}

}  // namespace quorvane
