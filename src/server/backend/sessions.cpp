/*
 * Agrees a key with a game for each session, then checks the tags of later requests against it.
 * The signed action hands the game's half to `Open`, which makes room, fills one of the account's
 * places and queues an opening; `Check` only reads those places. The map of accounts and the queue
 * of openings share one lock, and `MakeRoom`, `Forget` and `Compact` take none themselves, so
 * their callers must hold it exclusively. Expired sessions leave only when another is opened or
 * everything is cleared.
 */
#include "server/backend/sessions.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "engine/base/crypto.h"
#include "server/backend/routes.h"
#include "server/backend/signatures.h"

namespace quenzo::server {
namespace {

// Signed by the account's key, never within a session (RequestSignatures::Check): it answers the session's id, the
// server's half of the exchange and the seconds that the session lasts.
Reply OpenSession(Call& call) {
  if (!call.sessions) throw Refusal("this server holds no sessions");
  const std::optional<std::int64_t> account = SignerAccount(call.signer);
  if (!account) throw Refusal("only an account opens a session");
  const std::optional<Bytes> half = Hex::TryDecode(call.request.Field(protocol::kExchangeKeyField));
  if (!half || half->size() != X25519Key::kKeySize) throw Refusal("the exchange key is malformed");
  RequestSessions::Opened opened;
  try {
    // A half of the right length can still fail to agree. `Open` throws before it touches the
    // stored sessions, so this refusal changes nothing.
    opened = call.sessions->Open(*account, call.signer, *half, call.now.ToUnixSeconds());
  } catch (const CryptoError&) {
    throw Refusal("the exchange key is not one to agree with");
  }
  return JsonObject{{protocol::kSessionField, opened.id},
                    {protocol::kExchangeKeyField, Hex::Encode(opened.serverHalf)},
                    {protocol::kSessionSecondsField, opened.expiresAt - call.now.ToUnixSeconds()}};
}

const Action kOpenSession(protocol::kOpenSessionAction, &OpenSession);

}  // namespace

RequestSessions::~RequestSessions() {
  Clear();
}

RequestSessions::Opened RequestSessions::Open(std::int64_t account, std::string_view signer, ByteView gameHalf,
                                              std::int64_t now) {
  const X25519Key own = X25519Key::Generate();
  Bytes agreed = own.Agree(gameHalf);
  const Bytes id = Crypto::RandomBytes(protocol::kSessionIdBytes);
  Opened opened{Hex::Encode(id), own.PublicKey(), now + protocol::kSessionSeconds};
  Bytes key = protocol::SessionKey(agreed, signer, opened.id, gameHalf, opened.serverHalf);
  Crypto::Wipe(agreed);

  // Taken only now, so that the key agreement above does not hold up the checks of other requests.
  const std::unique_lock lock(mutex_);
  // Must come before the account's entry is made below: it asks whether the account is new, and
  // may erase entries.
  MakeRoom(account, now);
  Held& held = accounts_[account];
  // A place that holds no session, or no live one, else the one that expires first.
  Session& place = *std::ranges::min_element(held.sessions, {}, [&](const Session& session) {
    // With `now` at 1000, expiries of 1500, 900 and 1200 compare as 1500, 0 and 1200, so the
    // second place is reused; with 1300 for 900, the third is.
    return session.expiresAt <= now ? std::int64_t{0} : session.expiresAt;
  });
  std::ranges::copy(id, place.id.begin());
  std::ranges::copy(key, place.key.begin());
  place.expiresAt = opened.expiresAt;
  held.newest = opened.expiresAt;
  Crypto::Wipe(key);
  openings_.push_back({account, opened.expiresAt});
  // Compacting leaves at most one opening for each account, so over 1024 more must be queued
  // before the next pass. With 10 accounts it runs at 1045 entries.
  if (openings_.size() > 2 * accounts_.size() + 1024) Compact();
  return opened;
}

RequestSessions::Verdict RequestSessions::Check(std::string_view id, std::int64_t account, std::string_view canonical,
                                                std::string_view tag, std::int64_t now) const {
  const std::optional<Bytes> named = Hex::TryDecode(id);
  if (!named || named->size() != protocol::kSessionIdBytes) return Verdict::Unheld;
  const std::optional<Bytes> given = Hex::TryDecode(tag);
  const std::shared_lock lock(mutex_);
  const auto held = accounts_.find(account);
  if (held == accounts_.end()) return Verdict::Unheld;
  for (const Session& session : held->second.sessions) {
    // An expired session may still lie here, so its time is checked as well as its id.
    if (session.expiresAt <= now || !std::ranges::equal(session.id, *named)) continue;
    const Bytes expected = Crypto::HmacSha256(ByteView(session.key.data(), session.key.size()), canonical);
    // A tag that is not hexadecimal counts as wrong, not as an unheld session.
    return given && Crypto::ConstantTimeEquals(expected, *given) ? Verdict::Good : Verdict::WrongTag;
  }
  return Verdict::Unheld;
}

std::size_t RequestSessions::size() const {
  const std::shared_lock lock(mutex_);
  return accounts_.size();
}

void RequestSessions::Clear() {
  const std::unique_lock lock(mutex_);
  while (!accounts_.empty())
    Forget(accounts_.begin());
  openings_.clear();
}

void RequestSessions::MakeRoom(std::int64_t account, std::int64_t now) {
  const bool adds = !accounts_.contains(account);
  while (!openings_.empty()) {
    const Opening earliest = openings_.front();
    const auto held = accounts_.find(earliest.account);
    // An account that opened a session later, or went, is met again further on, or not at all.
    if (held == accounts_.end() || held->second.newest != earliest.expiresAt) {
      openings_.pop_front();
      continue;
    }
    const bool full = adds && accounts_.size() >= capacity_;
    // Later openings expire no sooner, so the first live one ends the search unless a new account
    // needs its place.
    if (earliest.expiresAt > now && !full) return;
    Forget(held);
    openings_.pop_front();
  }
}

void RequestSessions::Forget(std::unordered_map<std::int64_t, Held>::iterator held) {
  // Erasing frees the memory without zeroing it, so the keys are wiped first.
  for (Session& session : held->second.sessions)
    Crypto::Wipe(session.key);
  accounts_.erase(held);
}

void RequestSessions::Compact() {
  std::unordered_set<std::int64_t> kept;
  std::erase_if(openings_, [&](const Opening& opening) {
    const auto held = accounts_.find(opening.account);
    // Two openings in the same second carry the same expiry and both match `newest`; the set keeps
    // just the first.
    return held == accounts_.end() || held->second.newest != opening.expiresAt || !kept.insert(opening.account).second;
  });
}

}  // namespace quenzo::server
