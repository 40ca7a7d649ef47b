#include "account/secret_service_key_store.h"

#include <libsecret/secret.h>
#include <sodium.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace quorvane {
namespace {

constexpr const char* kPurposeAttribute = "purpose";
constexpr const char* kPurpose = "ok.ini pass";
constexpr const char* kLabel = "Quorvane: key of the remembered marketplace password";

const SecretSchema* Schema() {
  static const SecretSchema* const schema =
      secret_schema_new("org.quorvane.SealingKey", SECRET_SCHEMA_NONE, kPurposeAttribute,
                        SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return schema;
}

// One call to the service: true when the service answered; a lookup puts what it found (or
// nothing) into `secret`.
using SecretCall = std::function<bool(GCancellable* cancellable, std::string& secret)>;

// Shared between the caller and the thread that makes the call, so that the caller can stop
// waiting while the call goes on.
struct PendingCall {
  PendingCall() : cancellable(g_cancellable_new()) {}
  ~PendingCall() {
    sodium_memzero(secret.data(), secret.size());
    g_object_unref(cancellable);
  }
  PendingCall(const PendingCall&) = delete;
  PendingCall& operator=(const PendingCall&) = delete;

  GCancellable* const cancellable;
  std::mutex lock;
  std::condition_variable finished;
  bool done = false;
  bool answered = false;
  std::string secret;
};

// Runs `call` on a thread of its own and waits for it at most `deadline`; false when the service
// did not answer in time. On success `secret` gets what the call found.
bool CallWithin(std::chrono::milliseconds deadline, SecretCall call, std::string& secret) {
  auto pending = std::make_shared<PendingCall>();
  std::thread([pending, call = std::move(call)] {
    std::string found;
    const bool answered = call(pending->cancellable, found);
    const std::lock_guard<std::mutex> hold(pending->lock);
    pending->answered = answered;
    pending->secret.swap(found);
    pending->done = true;
    pending->finished.notify_all();
  }).detach();

  std::unique_lock<std::mutex> hold(pending->lock);
  if (!pending->finished.wait_for(hold, deadline, [&] { return pending->done; })) {
    g_cancellable_cancel(pending->cancellable);
    return false;
  }
  if (pending->answered) {
    secret.swap(pending->secret);
  }
  return pending->answered;
}

bool Lookup(GCancellable* cancellable, std::string& secret) {
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(Schema(), cancellable, &error, kPurposeAttribute,
                                             kPurpose, nullptr);
  if (error != nullptr) {
    g_error_free(error);
    return false;
  }
  if (found != nullptr) {
    secret = found;
    secret_password_free(found);
  }
  return true;
}

std::optional<SealingKey> KeyFromHex(const std::string& hex) {
  unsigned char bytes[SealingKey::kSize];
  std::size_t length = 0;
  std::optional<SealingKey> key;
  if (hex.size() == 2 * SealingKey::kSize &&
      sodium_hex2bin(bytes, sizeof bytes, hex.data(), hex.size(), nullptr, &length, nullptr) == 0 &&
      length == sizeof bytes) {
    key = SealingKey::FromBytes({reinterpret_cast<const char*>(bytes), sizeof bytes});
  }
  sodium_memzero(bytes, sizeof bytes);
  return key;
}

}  // namespace

SecretServiceKeyStore::SecretServiceKeyStore(std::chrono::milliseconds deadline)
    : deadline_(deadline) {}

bool SecretServiceKeyStore::Answers() {
  std::string secret;
  const bool answered = CallWithin(deadline_, Lookup, secret);
  sodium_memzero(secret.data(), secret.size());
  return answered;
}

std::optional<SealingKey> SecretServiceKeyStore::Load() {
  std::string hex;
  std::optional<SealingKey> key;
  if (CallWithin(deadline_, Lookup, hex)) {
    key = KeyFromHex(hex);
  }
  sodium_memzero(hex.data(), hex.size());
  return key;
}

std::optional<SealingKey> SecretServiceKeyStore::StoreIfAbsent(const SealingKey& candidate) {
  if (std::optional<SealingKey> kept = Load()) {
    return kept;
  }
  auto hex = std::make_shared<std::string>(2 * SealingKey::kSize + 1, '\0');
  sodium_bin2hex(hex->data(), hex->size(), candidate.data(), SealingKey::kSize);
  const SecretCall store = [hex](GCancellable* cancellable, std::string&) {
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, kLabel, hex->c_str(),
                                   cancellable, &error, kPurposeAttribute, kPurpose, nullptr);
    sodium_memzero(hex->data(), hex->size());
    if (error != nullptr) {
      g_error_free(error);
      return false;
    }
    return stored != FALSE;
  };
  std::string unused;
  if (!CallWithin(deadline_, store, unused)) {
    return std::nullopt;
  }
  // Of two processes storing at once the later replaces the earlier's key; reading back makes
  // this one use whichever won.
  return Load();
}

}  // namespace quorvane
