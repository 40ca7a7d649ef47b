#pragma once

#include <string>

namespace quorvane {

// A new file of its own, readable by the user only, in the temporary directory, named
// "quorvane-list-" + random letters + ".xlsx", and removed again at the end of its scope. path()
// is the name libxlsxwriter and std::ifstream open it by (on Windows in the system's ANSI code
// page, as both open narrow names there); empty when no such file could be made.
class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace quorvane
