// The sessions that accounts open so that each of their requests need not carry a signature. Any thread may use it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "engine/base/bytes.h"
#include "protocol/backend/request_frame.h"

namespace quenzo::server {

// Each session's key is agreed with the game and kept in this server's memory only, for the session's life: it is
// never written, logged or sent, and is zeroed when the session goes. A key on disk or in a shared store would act
// for its account until it expired for whoever read it there, while the key itself is cheap to agree again: so a
// restart forgets every session, and the game opens another with one signed request.
//
// An account holds a few at once, so that a session opened to follow one about to expire does not cut short the
// requests still under way in the older. The server holds the sessions of at most `capacity` accounts: past it, the
// account that opened one longest ago loses its own, and its game opens another.
class RequestSessions {
 public:
  static constexpr std::size_t kPerAccount = 3;
  static constexpr std::size_t kDefaultCapacity = 250'000;

  explicit RequestSessions(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
  RequestSessions(const RequestSessions&) = delete;
  ~RequestSessions();

  struct Opened {
    std::string id;  // In hexadecimal.
    Bytes serverHalf;
    std::int64_t expiresAt = 0;
  };
  // Agrees a key with the game's public half for `account` (whose id is `signer` as text) and keeps it until
  // `protocol::kSessionSeconds` after `now`. Throws CryptoError for a half that is no key, or one of small order.
  Opened Open(std::int64_t account, std::string_view signer, ByteView gameHalf, std::int64_t now);

  enum class Verdict { Good, Unheld, WrongTag };
  // Whether `tag` is the tag of `canonical` under the key of the session `id` that `account` holds at `now`.
  Verdict Check(std::string_view id, std::int64_t account, std::string_view canonical, std::string_view tag,
                std::int64_t now) const;

  // The accounts that hold sessions.
  std::size_t size() const;
  // Forgets every session, as a restart does.
  void Clear();

 private:
  using Id = std::array<std::uint8_t, protocol::kSessionIdBytes>;
  struct Session {
    Id id{};
    std::int64_t expiresAt = 0;  // 0 for a place that holds none.
    std::array<std::uint8_t, protocol::kSessionKeyBytes> key{};
  };
  struct Held {
    std::array<Session, kPerAccount> sessions;
    std::int64_t newest = 0;  // When its latest session expires.
  };
  // An account as it opened a session, in the order opened, and so of expiry.
  struct Opening {
    std::int64_t account = 0;
    std::int64_t expiresAt = 0;
  };

  // Lets go of the accounts whose sessions have all expired, then, while the capacity leaves no room for `account`, of
  // those that opened one longest ago.
  void MakeRoom(std::int64_t account, std::int64_t now);
  void Forget(std::unordered_map<std::int64_t, Held>::iterator held);
  // Drops the openings that an account's later opening or its going made stale, once they outnumber the accounts.
  void Compact();

  mutable std::shared_mutex mutex_;
  std::size_t capacity_;
  std::unordered_map<std::int64_t, Held> accounts_;
  std::deque<Opening> openings_;
};

}  // namespace quenzo::server
