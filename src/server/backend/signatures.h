// The check that a request acting for an account was signed by that account's key, lately, and only once. It runs
// before the handler and outside the back-end's lock; any thread may use it.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "protocol/backend/request_frame.h"
#include "server/backend/routes.h"

namespace quenzo::server {

// The nonces of the last few minutes. It holds at most `capacity`; when it is full, new requests are turned down
// until the oldest nonces age out, so it never grows past that.
class NonceStore {
 public:
  explicit NonceStore(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // False when the nonce was seen within the window, or the store is full. Otherwise it is kept.
  bool Admit(ByteView nonce, std::int64_t now);
  std::size_t size() const;

  static constexpr std::size_t kDefaultCapacity = 1'000'000;
  // A nonce is kept for twice the stamp's tolerance: a replay of it after that has a stamp that is refused anyway.
  static constexpr std::int64_t kKeptSeconds = 2 * protocol::kStampToleranceSeconds;

 private:
  struct Key {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Key& key) const { return key.high ^ (key.low * 0x9e3779b97f4a7c15ull); }
  };

  mutable std::mutex mutex_;
  std::size_t capacity_;
  std::unordered_set<Key, Hash> seen_;
  std::deque<std::pair<std::int64_t, Key>> byArrival_;
};

class RequestSignatures {
 public:
  // Answers the public key bound to a signer, if it names an account that has one. Called only for a signer whose
  // key is not remembered yet.
  using KeyLookup = std::function<std::optional<Bytes>(std::string_view signer)>;

  RequestSignatures(std::string gameKey, KeyLookup lookup) : gameKey_(std::move(gameKey)), lookup_(std::move(lookup)) {}

  // Answers the signer of a request whose route asks for `access`, other than Open; throws Refusal unless the request
  // carries the game's seal and a fresh stamp, is signed by the signer's key (or, when binding for an account without
  // one, by the key that it offers) and uses its nonce for the first time.
  std::string Check(const Request& request, Access access, DateTime now);

  NonceStore& nonces() { return nonces_; }

 private:
  std::optional<Ed25519Key> KeyOf(std::string_view signer);

  std::string gameKey_;
  KeyLookup lookup_;
  NonceStore nonces_;
  std::shared_mutex keysMutex_;
  // Keys are bound once and never change, so what is remembered stays true. Only accounts with a key are kept.
  std::unordered_map<std::string, Ed25519Key> keys_;
};

// The key bound to the account that the signer names, if it has one.
std::optional<Bytes> BoundKey(Database& database, std::string_view signer);
// Binds the key that the request offers to an account that has none, and refuses the request when the account's key
// is another. For the handlers of Binding actions, whose signature was checked against that key or the bound one.
void BindOfferedKey(Call& call, std::int64_t account);

}  // namespace quenzo::server
