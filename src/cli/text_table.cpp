#include "cli/text_table.h"

#include <nlohmann/json.hpp>

#include "tableio/formula_guard.h"
#include "tableio/item_table_csv.h"

namespace quorvane {
namespace {

std::string TsvCell(std::string_view raw) {
  const std::string cell = raw.starts_with('\'') ? GuardedCell(raw) : std::string(raw);
  std::string escaped = cell.starts_with('"') ? "\\" : "";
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

std::string CsvCell(std::string_view raw) {
  const std::string cell = GuardedCell(raw);
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    return cell;
  }
  std::string quoted = "\"";
  for (const char c : cell) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

template <typename Cell>
std::string Delimited(const TextTable& table, Cell cell, char separator, std::string_view end,
                      std::string text) {
  const auto append = [&](const std::vector<std::string>& record) {
    for (std::size_t column = 0; column < record.size(); ++column) {
      if (column > 0) {
        text += separator;
      }
      text += cell(record[column]);
    }
    text += end;
  };
  append(table.headers);
  for (const std::vector<std::string>& row : table.rows) {
    append(row);
  }
  return text;
}

std::string Json(const TextTable& table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const std::vector<std::string>& row : table.rows) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t column = 0; column < table.headers.size(); ++column) {
      object[table.headers[column]] = row[column];
    }
    rows.push_back(std::move(object));
  }
  return rows.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string WriteTextTable(const TextTable& table, TableFormat format) {
  switch (format) {
    case TableFormat::kTsv:
      return Delimited(table, TsvCell, '\t', "\n", "");
    case TableFormat::kCsv:
      return Delimited(table, CsvCell, ',', "\r\n", std::string(kUtf8ByteOrderMark));
    case TableFormat::kJson:
      break;
  }
  return Json(table);
}

}  // namespace quorvane
