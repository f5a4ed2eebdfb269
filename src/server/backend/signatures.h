// The check that a request acting for an account was signed by that account's key, lately, and only once. It runs
// before the handler and outside the back-end's lock; any thread may use it.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <unordered_map>

#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "protocol/backend/request_frame.h"
#include "server/backend/routes.h"

namespace quenzo::server {

// The nonces of the requests whose stamps are still within the tolerance, by stamp: a replay carries the stamp of its
// original, so a nonce need only be new among those of its second. It holds at most `capacity`. When a flood fills
// it, the second farthest from the present is forgotten whole, and every request stamped with that second is refused
// from then on: a flood narrows the stamps that are taken, but a request stamped now is shut out only if a second's
// requests could fill the whole store. Nonces are the sender's choice, so they are kept in order rather than hashed.
class NonceStore {
 public:
  explicit NonceStore(std::size_t capacity = kDefaultCapacity) : capacity_(std::max<std::size_t>(1, capacity)) {}

  // False when the nonce was seen with this stamp, its second was forgotten, or the stamp is out of the tolerance.
  // Otherwise it is kept.
  bool Admit(ByteView nonce, std::int64_t stamp, std::int64_t now);
  std::size_t size() const;

  static constexpr std::size_t kDefaultCapacity = 1'000'000;

 private:
  struct Key {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Second {
    std::set<Key> nonces;
    bool forgotten = false;
  };

  void ForgetFarthest(std::int64_t now);

  mutable std::mutex mutex_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  std::map<std::int64_t, Second> seconds_;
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
  // Answers whether a nonce is new with its stamp, and keeps it. By default the nonces are kept in this server's
  // memory (`nonces()`); servers that share a store check them there instead.
  using NonceCheck = std::function<bool(ByteView nonce, std::int64_t stamp, std::int64_t now)>;
  void set_nonceCheck(NonceCheck check) { nonceCheck_ = std::move(check); }
  // Nonces kept in memory are lost with the process, so a server that keeps them there refuses whatever is stamped
  // before the second that it started in: a request captured before a restart cannot be replayed after it.
  void set_startedAt(std::int64_t seconds) { startedAt_ = seconds; }
  std::int64_t startedAt() const { return startedAt_; }
  // How many accounts' keys are remembered.
  std::size_t keysKept();

 private:
  std::optional<Ed25519Key> KeyOf(std::string_view signer);

  std::string gameKey_;
  KeyLookup lookup_;
  // What a signer without a key is checked against, in vain.
  Ed25519Key standIn_ = Ed25519Key::FromPublicKey(Ed25519Key::Generate().PublicKey());
  NonceStore nonces_;
  NonceCheck nonceCheck_;
  std::atomic<std::int64_t> startedAt_ = 0;
  std::shared_mutex keysMutex_;
  // Keys are bound once and never change, so what is remembered stays true. Only accounts with a key are kept, by id.
  std::unordered_map<std::int64_t, Ed25519Key> keys_;
};

// The account that a signer names: its id in plain decimal, written one way only, as the server gave it out. Any other
// spelling names no account.
std::optional<std::int64_t> SignerAccount(std::string_view signer);
// The key bound to the account that the signer names, if it has one.
std::optional<Bytes> BoundKey(Database& database, std::string_view signer);
// Binds the key that the request offers to an account that has none, and refuses the request when the account's key
// is another. For the handlers of Binding actions, whose signature was checked against that key or the bound one.
void BindOfferedKey(Call& call, std::int64_t account);

}  // namespace quenzo::server
