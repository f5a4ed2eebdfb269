/*
 * Builds the canonical text of a request and the proofs made over it. SignRequest and the longer
 * TagRequest first put the stamp, the nonce and, within a session, its id into the fields; then
 * they build the text once and add the proofs. Both sides must build the same bytes, so a change
 * to the parts or their order makes the proofs fail.
 */
#include "protocol/backend/request_frame.h"

#include <fmt/format.h>

#include "engine/base/crypto.h"

namespace quenzo::protocol {
namespace {

// The label comes first, so a request's text never equals the text that a session key is made
// from.
constexpr std::string_view kLabel = "quenzo request 1";
constexpr std::string_view kSessionLabel = "quenzo session 1";

// "abc" becomes "3:abc". The length keeps "ab" and "c" apart from "a" and "bc".
void AppendPart(std::string& text, std::string_view part) {
  fmt::format_to(std::back_inserter(text), "{}:", part.size());
  text.append(part);
}

}  // namespace

std::string CanonicalRequest(std::string_view method, std::string_view path, const FormFields& fields) {
  std::string text;
  AppendPart(text, kLabel);
  AppendPart(text, method);
  AppendPart(text, path);
  for (const auto& [name, value] : fields) {
    // These are computed from the text, so they cannot be part of it. The session's id is not
    // skipped, and so is covered.
    if (name == kSignatureField || name == kSealField || name == kTagField) continue;
    AppendPart(text, name);
    AppendPart(text, value);
  }
  return text;
}

std::string SealRequest(std::string_view gameKey, std::string_view canonical) {
  return Hex::Encode(Crypto::HmacSha256(gameKey, canonical));
}

void SignRequest(FormFields& fields, std::string_view method, std::string_view path, const Ed25519Key& accountKey,
                 std::string_view gameKey, std::int64_t stamp, std::string_view nonce) {
  fields[kStampField] = std::to_string(stamp);
  fields[kNonceField] = nonce.empty() ? Hex::Encode(Crypto::RandomBytes(kNonceBytes)) : std::string(nonce);
  const std::string canonical = CanonicalRequest(method, path, fields);
  fields[kSignatureField] = Hex::Encode(accountKey.Sign(canonical));
  fields[kSealField] = SealRequest(gameKey, canonical);
}

Bytes SessionKey(ByteView agreed, std::string_view account, std::string_view session, ByteView gameHalf,
                 ByteView serverHalf) {
  std::string text;
  AppendPart(text, kSessionLabel);
  AppendPart(text, account);
  AppendPart(text, session);
  AppendPart(text, BytesToText(gameHalf));
  AppendPart(text, BytesToText(serverHalf));
  return Crypto::HmacSha256(agreed, text);
}

std::string TagRequest(ByteView sessionKey, std::string_view canonical) {
  return Hex::Encode(Crypto::HmacSha256(sessionKey, canonical));
}

void TagRequest(FormFields& fields, std::string_view method, std::string_view path, std::string_view session,
                ByteView sessionKey, std::string_view gameKey, std::int64_t stamp) {
  // The tag takes the signature's place, so one left from an earlier signing must not go along.
  fields.erase(kSignatureField);
  fields[kStampField] = std::to_string(stamp);
  fields[kNonceField] = Hex::Encode(Crypto::RandomBytes(kNonceBytes));
  fields[kSessionField] = std::string(session);
  const std::string canonical = CanonicalRequest(method, path, fields);
  fields[kTagField] = TagRequest(sessionKey, canonical);
  fields[kSealField] = SealRequest(gameKey, canonical);
}

}  // namespace quenzo::protocol
