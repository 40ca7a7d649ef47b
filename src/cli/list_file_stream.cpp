#include "cli/list_file_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "cli/list_encoding.h"
#include "settings/file_descriptor.h"
#include "settings/private_files.h"
#include "tableio/csv_table.h"
#include "tableio/items_csv.h"
#include "tableio/tsv_table.h"
#include "tableio/xlsx_table.h"
#include "text/charset_converter.h"

namespace quorvane {
namespace {

constexpr std::size_t kPartBytes = 1u << 20;

// A file's bytes from the start, in parts that end at the end of a line (but the last): after the
// last LF, or when a part holds none, after its last CR whose next byte is known.
class LineParts {
 public:
  LineParts(int fd, std::size_t limit) : fd_(fd), limit_(limit) {}

  // The next part, false at the end of the file or when it cannot be read (failed()).
  bool Next(std::string& part) {
    while (!ended_) {
      if (const std::size_t cut = Cut(); cut != 0) {
        part.assign(buffer_, 0, cut);
        buffer_.erase(0, cut);
        return true;
      }
      Fill();
    }
    if (buffer_.empty()) {
      return false;
    }
    part = std::exchange(buffer_, {});
    return true;
  }
  bool failed() const { return failed_; }

 private:
  std::size_t Cut() const {
    const std::size_t lf = buffer_.rfind('\n');
    if (lf != std::string::npos) {
      return lf + 1;
    }
    const std::size_t cr =
        buffer_.size() < 2 ? std::string::npos : buffer_.rfind('\r', buffer_.size() - 2);
    return cr == std::string::npos ? 0 : cr + 1;
  }

  void Fill() {
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kPartBytes);
    ssize_t got = 0;
    do {
      got = read(fd_, buffer_.data() + had, kPartBytes);
    } while (got < 0 && errno == EINTR);
    buffer_.resize(had + static_cast<std::size_t>(got > 0 ? got : 0));
    read_ += static_cast<std::size_t>(got > 0 ? got : 0);
    failed_ = got < 0 || read_ > limit_;
    ended_ = got <= 0 || failed_;
  }

  int fd_;
  std::size_t limit_;
  std::size_t read_ = 0;
  std::string buffer_;
  bool ended_ = false;
  bool failed_ = false;
};

bool MustBeReadWhole(std::string_view start) {
  return IsZipArchive(start) || IsCompoundFile(start) || start.starts_with("\xFF\xFE") ||
         start.starts_with("\xFE\xFF") || start.starts_with("\x84\x31\x95\x33");
}

// The part in UTF-8, or nothing when it no longer reads in the encoding the file was found in.
std::optional<std::string> PartInUtf8(std::string&& part, bool utf8, CharsetConverter& converter) {
  if (utf8) {
    EncodingSurvey survey(true);
    survey.Take(part);
    return survey.Encoding() ? std::optional<std::string>(std::move(part)) : std::nullopt;
  }
  CharsetConverter::Exact text = converter.ConvertExactly(part);
  return text.failed_at ? std::nullopt : std::optional<std::string>(std::move(text.text));
}

TableRead Unreadable(std::string why) {
  return TableRead{{}, std::move(why), {}};
}

}  // namespace

std::optional<TableRead> StreamedList(const std::string& path, std::size_t limit) {
  const FileDescriptor file(OpenForReading(path));
  struct stat info {};
  if (!file.valid() || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) > limit) {
    return std::nullopt;
  }
  // The first pass: the encoding, and the first part, which tells CSV from tab-separated text.
  LineParts first_pass(file.get(), limit);
  std::string part;
  std::string first;
  std::optional<EncodingSurvey> survey;
  while (first_pass.Next(part)) {
    if (!survey) {
      if (MustBeReadWhole(part)) {
        return std::nullopt;
      }
      const bool marked = part.starts_with(kUtf8ByteOrderMark);
      survey.emplace(marked);
      first = part.substr(0, 1u << 16);
      survey->Take(std::string_view(part).substr(marked ? kUtf8ByteOrderMark.size() : 0));
      continue;
    }
    survey->Take(part);
  }
  if (first_pass.failed() || !survey) {
    return std::nullopt;
  }
  const Result<const char*, std::string> encoding = survey->Encoding();
  if (!encoding) {
    return Unreadable(encoding.error());
  }
  const bool utf8 = std::string_view(encoding.value()) == "UTF-8";
  CharsetConverter converter("UTF-8", "GB18030");
  // Cut to its last whole line, the first part converts on its own.
  const std::size_t line_end = first.find_last_of("\r\n");
  std::optional<std::string> head =
      PartInUtf8(first.substr(0, line_end == std::string::npos ? first.size() : line_end + 1), utf8,
                 converter);
  const TableFormat format = TableFormatOf(path, head.value_or(std::string()));
  if (format != TableFormat::kCsv && format != TableFormat::kTsv) {
    return std::nullopt;
  }

  // The second pass: the rows.
  if (lseek(file.get(), 0, SEEK_SET) != 0) {
    return std::nullopt;
  }
  SeparatedTextRows rows = format == TableFormat::kCsv ? CsvRows() : TsvRows();
  rows.Reserve(survey->line_ends());
  LineParts second_pass(file.get(), limit);
  while (second_pass.Next(part)) {
    std::optional<std::string> text = PartInUtf8(std::move(part), utf8, converter);
    if (!text) {
      return Unreadable("读取期间文件被改动了");
    }
    if (!rows.Take(*text, false)) {
      return std::move(rows).Read();
    }
  }
  if (second_pass.failed()) {
    return Unreadable("读取期间文件被改动了");
  }
  rows.Take({}, true);  // a quoted cell still open is never closed
  return std::move(rows).Read();
}

}  // namespace quorvane
