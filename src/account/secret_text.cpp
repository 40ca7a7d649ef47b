#include "account/secret_text.h"

#include <sodium.h>

namespace quorvane {

void WipeBytes(void* data, std::size_t size) {
  sodium_memzero(data, size);
}

void WipeText(std::string& text) {
  // Growing to the capacity never moves the bytes, and makes the spare room ours to write.
  text.resize(text.capacity());
  WipeBytes(text.data(), text.size());
  text.clear();
}

}  // namespace quorvane
