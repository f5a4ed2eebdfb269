// The check that a request acting for an account was signed by that account's key, lately, and only once. It runs
// before the handler and outside the back-end's lock; any thread may use it.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <unordered_map>

#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "protocol/backend/request_frame.h"
#include "server/backend/routes.h"
#include "server/backend/sessions.h"

namespace quenzo::server {

// A request within a session that the server does not hold for its signer, refused so that the game opens another.
class SessionRefusal : public Refusal {
 public:
  using Refusal::Refusal;
};

// The nonces of the requests whose stamps are still within the tolerance, by holder and stamp: a replay carries the
// signer and the stamp of its original, so a nonce need only be new among those of its holder's second. The holder is
// the account that signs, or, for a signer that is no account yet (a registration's token), a number made from the
// signer's text.
//
// It holds at most `capacity`. When a flood fills it, room is made from the holders that are no account, then from the
// accounts that hold the most: each gives up its earliest seconds, and whatever that holder sends stamped with them or
// before is refused from then on. So a flood costs those who send it, and a request of an account that sends at a fair
// rate is refused only once every account holds as many nonces as it does.
//
// Kept in memory, the nonces would be lost with the process; once `Keep` has named a folder, those that a restart
// needs are written there before they are admitted, and a restart reads them back.
class NonceStore {
 public:
  explicit NonceStore(std::size_t capacity = kDefaultCapacity);
  NonceStore(const NonceStore&) = delete;
  ~NonceStore();

  // False when the holder used the nonce with this stamp, gave up the stamp's second, or the stamp is out of the
  // tolerance. Otherwise it is kept. Throws IoError if it cannot be written where it is kept.
  bool Admit(std::int64_t holder, ByteView nonce, std::int64_t stamp, std::int64_t now);
  std::size_t size() const;
  // Makes room at once if the store holds more.
  void set_capacity(std::size_t capacity);

  // Reads back the nonces kept in `folder` that are still within the tolerance at `now`, and keeps there from then on
  // each new one stamped at or after the second it is admitted in: the server refuses whatever is stamped before the
  // second it started in (`RequestSignatures::set_startedAt`), so only those could be taken again after a restart.
  void Keep(const std::filesystem::path& folder, std::int64_t now);

  // The holder of a signer that names no account.
  static std::int64_t StrangerHolder(std::string_view signer);

  static constexpr std::size_t kDefaultCapacity = 1'000'000;

 private:
  struct Key {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Holder {
    std::map<std::int64_t, std::set<Key>> seconds;
    std::size_t size = 0;
    // Whatever the holder sends stamped with this second or before is refused.
    std::optional<std::int64_t> forgottenThrough;
  };
  class Journal;

  bool AdmitLocked(std::int64_t holder, Key key, std::int64_t stamp);
  void AgeOut(std::int64_t now);
  // Down to a fifteenth under the capacity, so that a full store is not sorted again at each request.
  void MakeRoom();

  mutable std::mutex mutex_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  std::unordered_map<std::int64_t, Holder> holders_;
  // By second, the holders that kept a nonce stamped with it, so that a second is let go whole once it ages out.
  std::map<std::int64_t, std::vector<std::int64_t>> bySecond_;
  std::unique_ptr<Journal> journal_;
};

// How fast each account may send signed requests, and each address those of signers that are no account yet: a
// burst, then a steady rate. A request beyond it is refused before its nonce is kept, so that a few accounts cannot
// fill the store of nonces. Any thread may use it.
class SignedRequestRates {
 public:
  static constexpr double kBurst = 300;
  static constexpr double kPerSecond = 10;

  // Takes one request of `account`, or, when it is none, of `address`; false when there is none left to take.
  bool Take(std::optional<std::int64_t> account, std::string_view address);
  std::size_t size();

 private:
  struct Bucket {
    double left = kBurst;
    double at = 0;
  };
  bool TakeFrom(Bucket& bucket, double now);
  // Lets go of the buckets that have filled again, which are as good as new.
  void Prune(double now);

  std::mutex mutex_;
  std::unordered_map<std::int64_t, Bucket> accounts_;
  std::unordered_map<std::string, Bucket> addresses_;
  double prunedAt_ = 0;
};

class RequestSignatures {
 public:
  // Answers the public key bound to a signer, if it names an account that has one. Called only for a signer whose
  // key is not remembered yet.
  using KeyLookup = std::function<std::optional<Bytes>(std::string_view signer)>;

  RequestSignatures(std::string gameKey, KeyLookup lookup) : gameKey_(std::move(gameKey)), lookup_(std::move(lookup)) {}

  // Answers the signer of a request whose route asks for `access`, other than Open; throws Refusal unless the request
  // carries the game's seal and a fresh stamp, is signed by the signer's key (or, when binding for an account without
  // one, by the key that it offers) or tagged within a session of the signer's, comes within its sender's rate and
  // uses its nonce for the first time. A session that is not held for the signer throws SessionRefusal; one cannot
  // bind a key, nor open another session.
  std::string Check(const Request& request, Access access, DateTime now);

  NonceStore& nonces() { return nonces_; }
  RequestSessions& sessions() { return sessions_; }
  SignedRequestRates& rates() { return rates_; }
  // Answers whether a nonce is new with its stamp, and keeps it. By default the nonces are kept in this server's
  // memory (`nonces()`); servers that share a store check them there instead.
  using NonceCheck = std::function<bool(ByteView nonce, std::int64_t stamp, std::int64_t now)>;
  void set_nonceCheck(NonceCheck check) { nonceCheck_ = std::move(check); }
  // A server that keeps its nonces itself refuses whatever is stamped before the second that it started in, so that a
  // request captured before a restart cannot be replayed after it; what is stamped later it finds in the nonces that
  // it kept in its folder (`NonceStore::Keep`).
  void set_startedAt(std::int64_t seconds) { startedAt_ = seconds; }
  std::int64_t startedAt() const { return startedAt_; }
  // How many accounts' keys are remembered.
  std::size_t keysKept();

 private:
  std::optional<Ed25519Key> KeyOf(std::string_view signer);
  // The rate and the nonce, the same for a signed request and one within a session.
  void Admit(const Request& request, std::optional<std::int64_t> holder, std::string_view signer, ByteView nonce,
             std::int64_t stamp, std::int64_t now);

  std::string gameKey_;
  KeyLookup lookup_;
  // What a signer without a key is checked against, in vain.
  Ed25519Key standIn_ = Ed25519Key::FromPublicKey(Ed25519Key::Generate().PublicKey());
  NonceStore nonces_;
  RequestSessions sessions_;
  SignedRequestRates rates_;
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
