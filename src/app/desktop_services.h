#pragma once

#include <string_view>

namespace quorvane {

// What the desktop does for the window: opening an address in the web browser. (Nothing of the
// application layer writes the clipboard.) Any thread.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;

  // False when no browser could be handed the address (GBK).
  virtual bool OpenInBrowser(std::string_view address) = 0;
};

}  // namespace quorvane
