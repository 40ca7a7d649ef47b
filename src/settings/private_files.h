#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "settings/file_bytes.h"

// windows.h, which the system headers of the Windows build pull in, makes ReplaceFile a macro
// for its own ReplaceFileA; the name is ours wherever this header is included after it.
#undef ReplaceFile

namespace quorvane {

// A descriptor of the file at `path` opened for reading its bytes as they are: not handed on to
// programs started later, never blocking on a FIFO, never the controlling terminal. -1 when it
// cannot be opened, with errno telling why. The caller closes it (FileDescriptor).
int OpenForReading(const std::filesystem::path& path);

// kMissing when nothing is at `path`; kFailed when it cannot be opened or read, is not a regular
// file or holds more than `limit` bytes.
FileBytes ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

// Writes `bytes` to a new file readable by its owner only, in the directory of `beside`, named
// "." + its name + "." + six letters or digits, flushed to the disk, and gives its path; the empty
// path when that fails, with errno telling why (nothing is left behind then). The caller renames
// or links it into place.
std::filesystem::path WritePrivateTempFile(const std::filesystem::path& beside,
                                           std::string_view bytes);

// Removes the temporary files that writers killed between writing their temporary file and its
// rename left beside `path`. Only for a caller that holds the lock every writer of `path` holds
// while it writes, so that no live writer's file is taken.
void RemoveLeftoverTempFiles(const std::filesystem::path& path);

// The file a write to `path` should replace: `path` itself, or, when it is a symbolic link, the
// file its links end at (which need not exist yet), so that the link stays a link. Empty when
// the links go round in a loop.
std::filesystem::path WriteTargetOf(const std::filesystem::path& path);

// Replaces the file at `target` (not a link) by one holding `bytes` with `mode`, atomically:
// a temporary file in the same directory, synced, renamed over it, the directory synced. Any
// reader sees the old file whole or the new one whole, also after a crash. 0 when done, else
// the errno of what failed, and the old file is as it was.
int ReplaceFile(const std::filesystem::path& target, std::string_view bytes, mode_t mode);

// Renames `from` to `to` unless something is at `to` already, durably: 0 when done, EEXIST when
// something was there (and `from` is left as it was), else the errno of what failed.
int MoveUnlessPresent(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes the directory of `path` to the disk, so that a rename or link in it survives a crash.
void SyncDirectoryOf(const std::filesystem::path& path);

// Gives the file at `path` the hidden attribute alone, where files have one (Windows); elsewhere
// its owner-only mode keeps it out of others' way and nothing is done.
void MarkHidden(const std::filesystem::path& path);

}  // namespace quorvane
