#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The name that stands for standard output wherever a command takes a file to write.
inline constexpr std::string_view kStandardOutputName = "-";

// Why a command could not write its file: the errno, and what became of the file, in words that
// follow the errno's ("；文件保持原样"), empty when there is nothing to add.
struct OutputFailure {
  int error = 0;
  std::string kept;
};

// Why `name` cannot be written, as an errno (EISDIR for a directory); 0 when it can. Standard
// output ("-") always can. Asked before a run so that its results are never lost to a file found
// unwritable only at the end.
int WhyOutputNotWritable(const std::string& name);

// Writes `bytes` to `name`, every file a command writes by the same rules:
// - "-" is standard output (control characters shown as symbols on a terminal);
// - a device or a FIFO (/dev/stdout, /dev/null, a named pipe) is written in place;
// - a directory is refused;
// - a regular file is replaced only once the whole text is on the disk (a temporary file beside
//   it, synced, renamed over it), keeping its mode, so a full disk or a kill midway leaves it as
//   it was; a link at its name stays a link, the file it leads to is replaced;
// - a new file gets the mode any new file gets (the umask's).
// Gives error 0 when every byte arrived and was flushed.
OutputFailure WriteOutputFile(const std::string& name, std::string_view bytes);

// Writes `bytes` to standard output (as shown on a terminal) and flushes it: 0, or the errno.
int WriteStandardOutput(std::string_view bytes);

}  // namespace quorvane
