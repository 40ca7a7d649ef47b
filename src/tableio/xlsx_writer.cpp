#include <xlsxwriter.h>

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "tableio/formula_guard.h"
#include "tableio/item_cells.h"
#include "tableio/scratch_file.h"
#include "tableio/xlsx_escapes.h"
#include "tableio/xlsx_table.h"
#include "text/ascii_case.h"

namespace quorvane {
namespace {

constexpr const char* kSheetName = "宝贝列表";
// Widths in characters of the digit 0; a Chinese character takes about two.
constexpr std::array<double, kTableColumnCount> kColumnWidths = {8, 48, 10, 44, 14, 13, 14, 20};
// Excel keeps at most this many hyperlinks on a sheet; links after them are plain strings.
constexpr int kMaxLinks = 65530;
// Excel's own limit for a hyperlink's address.
constexpr std::size_t kMaxLinkLength = 2079;
// A double holds 15 significant digits exactly.
constexpr std::size_t kMaxExactDigits = 15;

// The number a plain decimal price stands for and the decimals it shows, when the number shown
// under "0.00…" gives back exactly the text: no sign or blank, no leading zero but one before
// the point, no more digits than a double holds.
struct PlainNumber {
  double value = 0;
  int decimals = 0;
};

std::optional<PlainNumber> PlainNumberOf(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (whole.empty() || !digits(whole) || !digits(fraction) ||
      (point != std::string_view::npos && fraction.empty()) ||
      (whole.size() > 1 && whole.front() == '0') ||
      whole.size() + fraction.size() > kMaxExactDigits) {
    return std::nullopt;
  }
  PlainNumber number;
  if (std::from_chars(text.data(), text.data() + text.size(), number.value).ec != std::errc()) {
    return std::nullopt;
  }
  number.decimals = static_cast<int>(fraction.size());
  return number;
}

bool IsWebLink(std::string_view link) {
  return link.size() <= kMaxLinkLength &&
         (StartsWithIgnoringCase(link, "http://") || StartsWithIgnoringCase(link, "https://"));
}

class SheetWriter {
 public:
  explicit SheetWriter(lxw_workbook* workbook)
      : workbook_(workbook), sheet_(workbook_add_worksheet(workbook, kSheetName)) {
    header_ = workbook_add_format(workbook);
    format_set_bold(header_);
  }

  lxw_error WriteHeader() {
    for (int column = 0; column < kTableColumnCount; ++column) {
      worksheet_set_column(sheet_, Col(column), Col(column), kColumnWidths[column], nullptr);
      if (const lxw_error error = worksheet_write_string(
              sheet_, 0, Col(column), kItemColumnHeaders[column].data(), header_);
          error != LXW_NO_ERROR) {
        return error;
      }
    }
    worksheet_freeze_panes(sheet_, 1, 0);
    return LXW_NO_ERROR;
  }

  lxw_error WriteRow(lxw_row_t row, const Item& item) {
    for (int column = 0; column < kTableColumnCount; ++column) {
      if (const lxw_error error = WriteCell(row, column, CellText(item, column));
          error != LXW_NO_ERROR) {
        return error;
      }
    }
    return LXW_NO_ERROR;
  }

 private:
  static lxw_col_t Col(int column) { return static_cast<lxw_col_t>(column); }

  lxw_error WriteCell(lxw_row_t row, int column, const std::string& text) {
    if (text.empty()) {
      return LXW_NO_ERROR;
    }
    if (column == kColumnPrice) {
      if (const std::optional<PlainNumber> number = PlainNumberOf(text)) {
        return worksheet_write_number(sheet_, row, Col(column), number->value,
                                      DecimalsFormat(number->decimals));
      }
    }
    if (column == kColumnLink && links_ < kMaxLinks && IsWebLink(text)) {
      ++links_;
      return worksheet_write_url_opt(sheet_, row, Col(column), text.c_str(),
                                     workbook_get_default_url_format(workbook_), text.c_str(),
                                     nullptr);
    }
    const std::string cell =
        WithLiteralEscapesGuarded(text.starts_with('\'') ? GuardedCell(text) : text);
    return worksheet_write_string(sheet_, row, Col(column), cell.c_str(), nullptr);
  }

  // "0", "0.0", "0.00", …: one format per count of decimals.
  lxw_format* DecimalsFormat(int decimals) {
    lxw_format*& format = decimals_[decimals];
    if (format == nullptr) {
      format = workbook_add_format(workbook_);
      const std::string code = decimals == 0 ? "0" : "0." + std::string(decimals, '0');
      format_set_num_format(format, code.c_str());
    }
    return format;
  }

  lxw_workbook* workbook_;
  lxw_worksheet* sheet_;
  lxw_format* header_ = nullptr;
  std::map<int, lxw_format*> decimals_;
  int links_ = 0;
};

Failure Failed(std::string_view why) {
  return {Failure::Kind::kWriteFailed, "the workbook cannot be made: " + std::string(why)};
}

}  // namespace

Result<std::string> XlsxFromItems(const std::vector<Item>& items) {
  if (items.size() > kMaxXlsxItems) {
    return Failed("a sheet holds at most " + std::to_string(kMaxXlsxItems) +
                  " rows below its header, the list has " + std::to_string(items.size()));
  }
  const ScratchFile file;
  if (file.path().empty()) {
    return Failed("no temporary file");
  }
  // Each row goes to the sheet's file as it is written, its texts as inline strings, instead of
  // every cell waiting in memory for the end and every text in a shared table: a list of a
  // million rows is not held twice, and the texts are neither looked up nor written twice.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(file.path().c_str(), &options);
  if (workbook == nullptr) {
    return Failed(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
  }
  SheetWriter writer(workbook);
  lxw_error error = writer.WriteHeader();
  for (std::size_t i = 0; i < items.size() && error == LXW_NO_ERROR; ++i) {
    error = writer.WriteRow(static_cast<lxw_row_t>(i + 1), items[i]);
  }
  const lxw_error closed = workbook_close(workbook);  // frees the workbook in any case
  if (error != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
    return Failed(lxw_strerror(error != LXW_NO_ERROR ? error : closed));
  }
  std::ifstream in(file.path(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    return Failed("its temporary file cannot be read back");
  }
  return bytes;
}

}  // namespace quorvane
