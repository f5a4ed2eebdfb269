/*
 * Keeps one key-agreed session with the server, with which the account's requests are tagged
 * instead of signed. Tag uses the session if it fits and otherwise starts an opening, returning an
 * empty id meanwhile. The opening completes only in Step, which therefore has to be called
 * repeatedly; SentBack drops a session that the server refused. All of them share the state below,
 * so at most one session and one opening exist at a time.
 */
#include "game/online/services/backend_session.h"

#include <optional>

#include "engine/base/crypto.h"
#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"

namespace quenzo {
namespace {

struct OpenSession {
  std::string account;
  std::string id;
  Bytes key;
  double openedAt = 0;
  double usableUntil = 0;
};

// The exchange key stays here until the answer comes, since the session key is derived from both
// halves.
struct Opening {
  std::string account;
  X25519Key exchange;
  ServerRequest request;
  double sentAt = 0;
};

std::optional<OpenSession> session;
std::optional<Opening> opening;
// Openings wait until this moment on the realtime clock; zero lets the first go at once.
double nextOpeningAt = 0;
int failures = 0;

double Now() {
  return Time::realtimeAsDouble();
}

// The key's bytes are wiped before the reset, which by itself would only release their memory.
void Forget() {
  if (session) Crypto::Wipe(session->key);
  session.reset();
}

void StartOpening(const std::string& account) {
  if (opening || Now() < nextOpeningAt || !OnlineServices::Instance) return;
  X25519Key exchange = X25519Key::Generate();
  // Signed, as Tag answers nothing for an opening.
  ServerRequest request = ServerForm::SignedBy(protocol::kOpenSessionAction, account)
                              .With(protocol::kExchangeKeyField, Hex::Encode(exchange.PublicKey()))
                              .Post();
  opening.emplace(Opening{account, std::move(exchange), std::move(request), Now()});
}

void Failed(const std::string& problem) {
  // The count is raised after use, so the first failure waits as attempt 0 and the second as
  // attempt 1.
  nextOpeningAt =
      Now() + GrowingWait(failures++, BackendSession::kFirstRetrySeconds, BackendSession::kLongestRetrySeconds);
  Log::Info("No session was opened with the server ({}); requests are signed meanwhile", problem);
}

// The account's requests are tagged within the session from its answer on.
void TakeAnswer(const Opening& opened) {
  // Nothing is sent from inside a match room; that is no failure of the server's.
  if (!opened.request.WasSent()) {
    nextOpeningAt = Now() + BackendSession::kFirstRetrySeconds;
    return;
  }
  if (!opened.request.WasAnswered()) return Failed(opened.request.Problem());
  const JsonValue answer = opened.request.Parsed();
  if (!answer.IsObject() || !answer.Get(protocol::kSessionField).IsString() ||
      !answer.Get(protocol::kExchangeKeyField).IsString() || !answer.Get(protocol::kSessionSecondsField).IsNumber()) {
    return Failed("the answer opened none");
  }
  const std::string& id = answer.Get(protocol::kSessionField).AsString();
  const std::optional<Bytes> serverHalf = Hex::TryDecode(answer.Get(protocol::kExchangeKeyField).AsString());
  if (!serverHalf || id.empty()) return Failed("the answer opened none");
  Bytes agreed;
  try {
    agreed = opened.exchange.Agree(*serverHalf);
  } catch (const CryptoError& error) {
    return Failed(error.what());
  }
  // Whoever answers in the server's place can make the game sign again, never open sessions without end.
  const double seconds = answer.Get(protocol::kSessionSecondsField).AsDouble();
  // A session no longer than the two spans together would be due for renewal from the moment it
  // was sent for. Written as a negation, the test also refuses NaN.
  if (!(seconds > BackendSession::kRenewSeconds + BackendSession::kMarginSeconds &&
        seconds <= protocol::kSessionSeconds)) {
    Crypto::Wipe(agreed);
    return Failed("the answer gave the session no fit length");
  }
  Forget();
  // Counted from when the opening was sent, before the server's clock began it.
  session = OpenSession{opened.account, id,
                        protocol::SessionKey(agreed, opened.account, id, opened.exchange.PublicKey(), *serverHalf),
                        opened.sentAt, opened.sentAt + seconds - BackendSession::kMarginSeconds};
  Crypto::Wipe(agreed);
  failures = 0;
}

}  // namespace

std::string BackendSession::Tag(std::string_view path, protocol::FormFields& fields, std::string_view gameKey,
                                std::int64_t stamp) {
  // An empty result leaves the request untagged: one without a signer, signed by another than the
  // current account, or carrying the public key.
  const auto signer = fields.find(protocol::kSignerField);
  if (signer == fields.end() || signer->second.empty() || !OnlineServices::Instance ||
      signer->second != OnlineServices::Instance->AccountId || fields.contains(protocol::kPublicKeyField)) {
    return {};
  }
  if (const auto action = fields.find(protocol::kActionField);
      action != fields.end() && action->second == protocol::kOpenSessionAction) {
    return {};
  }
  const std::string account = signer->second;
  const double now = Now();
  if (!session || session->account != account || now >= session->usableUntil) {
    // An expired session of the same account may stay until its successor replaces it, but another
    // account's key is dropped at once.
    if (session && session->account != account) Forget();
    StartOpening(account);
    return {};
  }
  // Renewal begins early, and the old session goes on tagging until the new one is taken.
  if (now >= session->usableUntil - kRenewSeconds) StartOpening(account);
  protocol::TagRequest(fields, "POST", path, session->id, session->key, gameKey, stamp);
  return session->id;
}

void BackendSession::SentBack(const std::string& id) {
  // A late refusal of a session already replaced must not cost the current one.
  if (!session || session->id != id) return;
  if (Now() - session->openedAt < kSignedSecondsAfterQuickLoss) {
    // Taking the later time keeps a longer wait already set. The StartOpening below then does
    // nothing, and a Tag after the wait opens the session.
    nextOpeningAt = std::max(nextOpeningAt, Now() + kSignedSecondsAfterQuickLoss);
  }
  Log::Info("The server holds the session no longer; a new one is opened");
  // Copied first, because Forget destroys the session that holds it.
  const std::string account = session->account;
  Forget();
  StartOpening(account);
}

void BackendSession::Step() {
  if (!opening || !opening->request.isDone()) return;
  const Opening opened = std::move(*opening);
  // Frees the slot, without which StartOpening would refuse every later opening.
  opening.reset();
  TakeAnswer(opened);
}

std::string BackendSession::get_Id() {
  return session ? session->id : std::string();
}

void BackendSession::Reset() {
  Forget();
  if (opening) opening->request.Abandon();
  opening.reset();
  nextOpeningAt = 0;
  failures = 0;
}

}  // namespace quenzo
