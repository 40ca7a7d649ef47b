#include "tableio/json_table.h"

#include <nlohmann/json.hpp>

#include "text/gbk_codec.h"

namespace quorvane {

std::string JsonFromTable(ItemTable& table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  const int count = table.RowCount();
  for (int row = 0; row < count; ++row) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (int column = 0; column < kItemColumnCount; ++column) {
      object[std::string(kItemColumnHeaders[column])] = GbkToUtf8(table.GetCell(row, column));
    }
    rows.push_back(std::move(object));
  }
  return rows.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

TableRead TableFromJson(std::string_view text) {
  TableRead read;
  nlohmann::json rows;
  try {
    rows = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {  // parse errors, and numbers out of range
    read.error = error.what();
    return read;
  }
  if (!rows.is_array()) {
    read.error = "the text is not an array of rows";
    return read;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& object = rows[i];
    const std::string which = "row " + std::to_string(i + 1);
    if (!object.is_object()) {
      read.rows.clear();
      read.error = which + " is not an object";
      return read;
    }
    TableRow& row = read.rows.emplace_back();
    for (int column = 0; column < kItemColumnCount; ++column) {
      const auto member = object.find(std::string(kItemColumnHeaders[column]));
      if (member == object.end()) {
        continue;
      }
      if (!member->is_string()) {
        read.rows.clear();
        read.error = which + ": \"" + std::string(kItemColumnHeaders[column]) + "\" is not a text";
        return read;
      }
      row[column] = Utf8ToGbk(member->get<std::string>());
    }
  }
  return read;
}

}  // namespace quorvane
