/*
 * Builds posts signed with an account's own key or tagged with a session's, and keeps one Ed25519
 * key per account id for as long as the signer lasts. A test binds an account's key in the
 * back-end, then signs each post, or signs one that offers an X25519 half, derives the session key
 * from the reply and tags later posts with it. Either way the request carries its fields twice, as
 * a map and as the encoded body.
 */
#include "support/signed_requests.h"

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/uri.h"

namespace quenzo {

const Ed25519Key& RequestSigner::KeyOf(const std::string& account) {
  // A key is generated on every call, but try_emplace drops it where the account already has one.
  // The reference outlives later insertions, as a std::map does not move its elements.
  return keys_.try_emplace(account, Ed25519Key::Generate()).first->second;
}

void RequestSigner::Bind(server::Backend& backend, const std::string& account) {
  const std::string key = Hex::Encode(KeyOf(account).PublicKey());
  backend.With([&](server::Call& call) {
    call.database.Execute("INSERT OR REPLACE INTO account_keys VALUES (?, ?)", account, key);
  });
}

server::Request RequestSigner::Sign(const std::string& signer, protocol::FormFields fields, std::string path,
                                    std::optional<std::int64_t> stamp) {
  // Set before signing, and over any signer that the caller's fields name.
  fields[protocol::kSignerField] = signer;
  return SignWith(KeyOf(signer), std::move(fields), std::move(path), stamp);
}

server::Request RequestSigner::SignWith(const Ed25519Key& key, protocol::FormFields fields, std::string path,
                                        std::optional<std::int64_t> stamp) const {
  // Must come before the next line, which moves both the path and the fields away.
  protocol::SignRequest(fields, "POST", path, key, gameKey_, stamp.value_or(DateTime::UtcNow().ToUnixSeconds()));
  server::Request request{.path = std::move(path), .fields = std::move(fields)};
  request.body = Encode(request.fields);
  return request;
}

std::string RequestSigner::Encode(const protocol::FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    // Names and values are escaped apart, so that a '&' or '=' inside one cannot split the body: a
    // = 1 and b = 2 give "a=1&b=2".
    body += Uri::EscapeFormField(name) + "=" + Uri::EscapeFormField(value);
  }
  return body;
}

protocol::FormFields RequestSigner::SessionOffer(const X25519Key& exchange) {
  return {{protocol::kActionField, protocol::kOpenSessionAction},
          {protocol::kExchangeKeyField, Hex::Encode(exchange.PublicKey())}};
}

RequestSigner::Session RequestSigner::SessionFrom(const std::string& account, const X25519Key& exchange,
                                                  std::string_view reply) {
  const std::optional<JsonValue> answer = JsonValue::Parse(reply);
  if (!answer || !answer->IsObject()) throw Error(fmt::format("no session was opened: {}", reply.substr(0, 80)));
  Session session{answer->Get(protocol::kSessionField).AsString(), {}};
  const Bytes serverHalf = Hex::Decode(answer->Get(protocol::kExchangeKeyField).AsString());
  // Besides the agreed secret, the account, the session's id and both public halves go into the
  // key, so the account and exchange given here must be those of the offer.
  session.key = protocol::SessionKey(exchange.Agree(serverHalf), account, session.id, exchange.PublicKey(), serverHalf);
  return session;
}

RequestSigner::Session RequestSigner::OpenSession(server::Backend& backend, const std::string& account) {
  const X25519Key exchange = X25519Key::Generate();
  // Stamped by the back-end's clock, where Sign would by default take the machine's.
  const server::Request request =
      Sign(account, SessionOffer(exchange), protocol::kActionPath, backend.Now().ToUnixSeconds());
  return SessionFrom(account, exchange, backend.Handle(request).body);
}

server::Request RequestSigner::Tag(const std::string& signer, const Session& session, protocol::FormFields fields,
                                   std::string path, std::optional<std::int64_t> stamp) const {
  fields[protocol::kSignerField] = signer;
  protocol::TagRequest(fields, "POST", path, session.id, session.key, gameKey_,
                       stamp.value_or(DateTime::UtcNow().ToUnixSeconds()));
  server::Request request{.path = std::move(path), .fields = std::move(fields)};
  request.body = Encode(request.fields);
  return request;
}

}  // namespace quenzo
