#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace quorvane {

// Overwrites `size` bytes at `data` in a way the compiler may not leave out.
void WipeBytes(void* data, std::size_t size);

// Overwrites every byte `text` holds, its spare room included, and empties it: for a password and
// what is made of it, so that no copy stays behind in memory that is given back.
void WipeText(std::string& text);

// A text that is wiped when it goes, as password managers keep a password: a password as typed,
// read back or percent-encoded.
class SecretText {
 public:
  SecretText() = default;
  // What moving leaves in `text` (a short text's bytes stay in its own room) is wiped too.
  explicit SecretText(std::string text) : text_(std::move(text)) { WipeText(text); }
  ~SecretText() { WipeText(text_); }
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  SecretText& operator=(std::string text) {
    WipeText(text_);
    text_ = std::move(text);
    WipeText(text);
    return *this;
  }

  const std::string& get() const { return text_; }
  std::string& get() { return text_; }
  bool empty() const { return text_.empty(); }
  operator std::string_view() const { return text_; }

 private:
  std::string text_;
};

}  // namespace quorvane
