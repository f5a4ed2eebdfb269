// Requests signed as the game signs them, for tests and benchmarks that hand them to the back-end directly.
#pragma once

#include "engine/base/crypto.h"
#include "server/backend/backend.h"

namespace quenzo {

class RequestSigner {
 public:
  explicit RequestSigner(std::string gameKey) : gameKey_(std::move(gameKey)) {}

  // The key of an account, made at the first use of its id.
  const Ed25519Key& KeyOf(const std::string& account);
  // Gives `account` the key of another signer: a registration's token, or an id that a sign-in replaced.
  void Adopt(const std::string& account, const std::string& signer) { keys_.insert_or_assign(account, KeyOf(signer)); }
  // Binds an account's key in the back-end, as its first sign-in would.
  void Bind(server::Backend& backend, const std::string& account);

  // A post to `path` signed by `signer`'s key at the back-end's time, which is `stamp` unless one is given.
  server::Request Sign(const std::string& signer, protocol::FormFields fields, std::string path = protocol::kActionPath,
                       std::optional<std::int64_t> stamp = {});
  // The same, signed with a key that need not be the signer's.
  server::Request SignWith(const Ed25519Key& key, protocol::FormFields fields, std::string path,
                           std::optional<std::int64_t> stamp = {}) const;
  // The fields of a signed post, form-encoded.
  static std::string Encode(const protocol::FormFields& fields);

  // A session as the game keeps it: its id and key.
  struct Session {
    std::string id;
    Bytes key;
  };
  // The fields, to be signed, of the request that opens a session with the game's half of `exchange`.
  static protocol::FormFields SessionOffer(const X25519Key& exchange);
  // The session of `account` that the server's reply to that offer opened; throws Error for a reply that opened none.
  static Session SessionFrom(const std::string& account, const X25519Key& exchange, std::string_view reply);
  // Opens a session for `account`, whose key the back-end holds, by a request handed to it directly.
  Session OpenSession(server::Backend& backend, const std::string& account);
  // A post to `path` within `session` of `signer`, stamped `stamp`, or now.
  server::Request Tag(const std::string& signer, const Session& session, protocol::FormFields fields,
                      std::string path = protocol::kActionPath, std::optional<std::int64_t> stamp = {}) const;

  const std::string& gameKey() const { return gameKey_; }

 private:
  std::string gameKey_;
  std::map<std::string, Ed25519Key> keys_;
};

}  // namespace quenzo
