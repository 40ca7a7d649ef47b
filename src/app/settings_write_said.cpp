#include "app/settings_write_said.h"

#include <string>

#include "app/status_line.h"
#include "text/gbk_codec.h"

namespace quorvane {

bool SaidIfNotWritten(StatusView& window, std::string_view what, const Status& written) {
  if (written) {
    return true;
  }
  // The detail is the path (UTF-8 on this platform) and the system's reason.
  StatusLine(window, std::string(what) + Utf8ToGbk(written.error().detail));
  return false;
}

}  // namespace quorvane
