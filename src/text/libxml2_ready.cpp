#include "text/libxml2_ready.h"

#include <libxml/parser.h>

namespace quorvane {

void ReadyLibxml2() {
  // A static's initialisation runs once and happens before every later reader of it.
  static const bool ready = [] {
    xmlInitParser();
    return true;
  }();
  static_cast<void>(ready);
}

}  // namespace quorvane
