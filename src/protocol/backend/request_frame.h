// What every exchange between the game and the back-end has in common: addresses, shared fields, the signature and the
// fixed replies. An area's own action and field names go in a header of its own beside this one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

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

inline constexpr std::size_t kNonceBytes = 16;
// How far a stamp may be from the server's clock.
inline constexpr int kStampToleranceSeconds = 180;

inline constexpr const char* kFailureReply = "fail";
inline constexpr const char* kNoDataReply = "ok";

using FormFields = std::map<std::string, std::string, std::less<>>;

// What the signature and the seal cover: a label, the method, the path and every field but those two, in the order
// of their names. Each part is its length in decimal, a colon and its bytes, so no two requests have the same text.
std::string CanonicalRequest(std::string_view method, std::string_view path, const FormFields& fields);
// Lower-case hexadecimal HMAC-SHA256 of the canonical text under the game's key.
std::string SealRequest(std::string_view gameKey, std::string_view canonical);
// Adds the stamp, a fresh nonce, the account's signature and the game's seal to the fields of a request.
void SignRequest(FormFields& fields, std::string_view method, std::string_view path, const Ed25519Key& accountKey,
                 std::string_view gameKey, std::int64_t stamp);

}  // namespace quenzo::protocol
