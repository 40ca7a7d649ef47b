#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "account/password_scrambler.h"
#include "account/password_vault.h"
#include "memory_key_store.h"

// The input as a "pass" value read from ok.ini, and as a password to remember. Unscrambling and
// recovering never crash and never give more bytes than the text holds; a value never sealed
// gives its bytes up to the first zero (or nothing, when it happens to look sealed by us); and
// every password comes back from what is stored for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryKeyStore store;
  static quorvane::PasswordVault vault(store);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string bytes = quorvane::Unscramble(text);
  if (bytes.size() != (text.size() + 1) / 2)
    std::abort();
  if (quorvane::Unscramble(quorvane::Scramble(text)) != text)
    std::abort();

  const std::string recovered = vault.Recover(text);
  if (recovered.size() > bytes.size())
    std::abort();

  const std::string never_sealed = quorvane::Scramble(text);
  const std::string plain = vault.Recover(never_sealed);
  if (!plain.empty() && plain != text.substr(0, text.find('\0')))
    std::abort();

  if (vault.Recover(vault.Protect(text)) != text)
    std::abort();
  return 0;
}
