// What every exchange between the game and the back-end has in common: addresses, shared fields, the signature and the
// fixed replies. An area's own action and field names go in a header of its own beside this one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace quenzo {
class Ed25519Key;
}

namespace quenzo::protocol {

inline constexpr int kDefaultBackendPort = 5080;

// Actions are form posts to this path.
inline constexpr const char* kActionPath = "/action";
// A document is fetched from this prefix followed by its name, as in "/docs/news.json".
inline constexpr const char* kDocumentPath = "/docs/";
inline constexpr const char* kHealthPath = "/health";

inline constexpr const char* kActionField = "action";
inline constexpr const char* kVersionField = "version";
inline constexpr const char* kSignerField = "signer";
// A request that acts for an account carries these four. The stamp is in Unix seconds, the nonce is 16 random bytes in
// hexadecimal, the signature is the account's Ed25519 signature of the request's canonical text in hexadecimal, and the
// seal is the game's keyed hash of that text, which shows only that the request comes from a copy of the game.
inline constexpr const char* kStampField = "stamp";
inline constexpr const char* kNonceField = "nonce";
inline constexpr const char* kSignatureField = "signature";
inline constexpr const char* kSealField = "seal";
// The public key, in hexadecimal, that a registration or a sign-in offers for the account.
inline constexpr const char* kPublicKeyField = "publicKey";

// A session spares the account's signature on each request. The game opens one with a request signed as above that
// offers the public half of a fresh X25519 key in kExchangeKeyField; the server answers an object with the session's
// id (kSessionField, 16 random bytes in hexadecimal), the public half of its own fresh key (kExchangeKeyField) and the
// seconds that the session lasts (kSessionSecondsField). Each side then finds the session's key from its own half and
// the other's (`SessionKey`), which never crosses the wire. A request within the session carries the session's id and,
// in place of the signature, its tag: the HMAC-SHA256 in hexadecimal, under the session's key, of the same canonical
// text, with the same stamp, nonce and seal.
inline constexpr const char* kOpenSessionAction = "open_session";
inline constexpr const char* kExchangeKeyField = "exchangeKey";
inline constexpr const char* kSessionField = "session";
inline constexpr const char* kSessionSecondsField = "seconds";
inline constexpr const char* kTagField = "tag";
inline constexpr std::size_t kSessionIdBytes = 16;
inline constexpr std::size_t kSessionKeyBytes = 32;
inline constexpr int kSessionSeconds = 600;
// The answer to a request within a session that the server does not hold for its signer: unknown, expired, forgotten
// in a restart, another account's, or tagged with another key. The game opens a new session and sends the request
// again, signed.
inline constexpr const char* kNewSessionReply = "new_session";

inline constexpr std::size_t kNonceBytes = 16;
// How far a stamp may be from the server's clock.
inline constexpr int kStampToleranceSeconds = 180;

inline constexpr const char* kFailureReply = "fail";
inline constexpr const char* kNoDataReply = "ok";

using FormFields = std::map<std::string, std::string, std::less<>>;

// What the signature (or the session's tag) and the seal cover: a label, the method, the path and every field but
// those three, in the order of their names. Each part is its length in decimal, a colon and its bytes, so no two
// requests have the same text.
std::string CanonicalRequest(std::string_view method, std::string_view path, const FormFields& fields);
// Lower-case hexadecimal HMAC-SHA256 of the canonical text under the game's key.
std::string SealRequest(std::string_view gameKey, std::string_view canonical);
// Adds the stamp, a fresh nonce, the account's signature and the game's seal to the fields of a request.
// A nonce given in hexadecimal is used instead of a fresh one.
void SignRequest(FormFields& fields, std::string_view method, std::string_view path, const Ed25519Key& accountKey,
                 std::string_view gameKey, std::int64_t stamp, std::string_view nonce = {});

// The key of the session `session` of `account`, from the secret that the two exchange keys agree on and both their
// public halves, the game's first.
Bytes SessionKey(ByteView agreed, std::string_view account, std::string_view session, ByteView gameHalf,
                 ByteView serverHalf);
// Lower-case hexadecimal HMAC-SHA256 of the canonical text under a session's key.
std::string TagRequest(ByteView sessionKey, std::string_view canonical);
// Adds the stamp, a fresh nonce, the session's id and tag and the game's seal to the fields of a request.
void TagRequest(FormFields& fields, std::string_view method, std::string_view path, std::string_view session,
                ByteView sessionKey, std::string_view gameKey, std::int64_t stamp);

}  // namespace quenzo::protocol
