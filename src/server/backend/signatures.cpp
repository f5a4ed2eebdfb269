#include "server/backend/signatures.h"

#include <cstring>

#include "engine/base/text.h"
#include "protocol/backend/request_frame.h"

namespace quenzo::server {
namespace {

const Migration kTables("account_keys", 1,
                        "CREATE TABLE account_keys (account INTEGER PRIMARY KEY, public_key TEXT NOT NULL)");

std::string_view MethodName(Method method) {
  return method == Method::Get ? "GET" : "POST";
}

Bytes HexField(const Request& request, std::string_view name, std::size_t size) {
  const std::optional<Bytes> bytes = Hex::TryDecode(request.Field(name));
  if (!bytes || bytes->size() != size) throw Refusal(fmt::format("the field {} is malformed", name));
  return *bytes;
}

}  // namespace

bool NonceStore::Admit(ByteView nonce, std::int64_t stamp, std::int64_t now) {
  if (stamp < now - protocol::kStampToleranceSeconds || stamp > now + protocol::kStampToleranceSeconds) return false;
  Key key;
  std::memcpy(&key.high, nonce.data(), sizeof(key.high));
  std::memcpy(&key.low, nonce.data() + sizeof(key.high), sizeof(key.low));
  const std::lock_guard lock(mutex_);
  // A request stamped earlier than these is refused by its stamp, so their nonces need not be kept.
  while (!seconds_.empty() && seconds_.begin()->first < now - protocol::kStampToleranceSeconds) {
    size_ -= seconds_.begin()->second.nonces.size();
    seconds_.erase(seconds_.begin());
  }
  Second& second = seconds_[stamp];
  if (second.forgotten || second.nonces.contains(key)) return false;
  while (size_ >= capacity_) {
    ForgetFarthest(now);
    if (second.forgotten) return false;
  }
  second.nonces.insert(key);
  ++size_;
  return true;
}

void NonceStore::ForgetFarthest(std::int64_t now) {
  auto farthest = seconds_.end();
  for (auto at = seconds_.begin(); at != seconds_.end(); ++at) {
    if (at->second.forgotten) continue;
    if (farthest == seconds_.end() || std::abs(at->first - now) > std::abs(farthest->first - now)) farthest = at;
  }
  size_ -= farthest->second.nonces.size();
  farthest->second.nonces.clear();
  farthest->second.forgotten = true;
}

std::size_t NonceStore::size() const {
  const std::lock_guard lock(mutex_);
  return size_;
}

std::string RequestSignatures::Check(const Request& request, Access access, DateTime now) {
  const std::string& signer = request.Field(protocol::kSignerField);
  const std::string canonical = protocol::CanonicalRequest(MethodName(request.method), request.path, request.fields);
  if (!Crypto::ConstantTimeEquals(protocol::SealRequest(gameKey_, canonical), request.Field(protocol::kSealField))) {
    throw Refusal("not sealed by the game");
  }
  const std::int64_t seconds = now.ToUnixSeconds();
  const std::optional<std::int64_t> stamp = TryParse<std::int64_t>(request.Field(protocol::kStampField));
  if (!stamp || *stamp < seconds - protocol::kStampToleranceSeconds ||
      *stamp > seconds + protocol::kStampToleranceSeconds) {
    throw Refusal("a stamp too far from the server's time");
  }
  if (!nonceCheck_ && *stamp < startedAt_) throw Refusal("a stamp from before the server started");
  const Bytes nonce = HexField(request, protocol::kNonceField, protocol::kNonceBytes);

  std::optional<Ed25519Key> key = KeyOf(signer);
  if (!key && access == Access::Binding) {
    try {
      key = Ed25519Key::FromPublicKey(HexField(request, protocol::kPublicKeyField, Ed25519Key::kKeySize));
    } catch (const CryptoError&) {
      throw Refusal("the offered key is not a key");
    }
  }
  // A signer without a key costs the same check as a wrong signature, so that how long a refusal takes does not tell
  // which accounts exist.
  const std::optional<Bytes> signature = Hex::TryDecode(request.Field(protocol::kSignatureField));
  const bool verified = signature && (key ? *key : standIn_).Verify(canonical, *signature);
  if (!key) throw Refusal("the signer has no key: it signs in first");
  if (!verified) throw Refusal("wrong signature");
  // Only after the signature, so that nobody without a key can fill the store.
  const bool admitted = nonceCheck_ ? nonceCheck_(nonce, *stamp, seconds) : nonces_.Admit(nonce, *stamp, seconds);
  if (!admitted) throw Refusal("a nonce that was used already");
  return signer;
}

std::optional<Ed25519Key> RequestSignatures::KeyOf(std::string_view signer) {
  const std::optional<std::int64_t> account = SignerAccount(signer);
  if (!account) return std::nullopt;
  {
    const std::shared_lock lock(keysMutex_);
    if (const auto found = keys_.find(*account); found != keys_.end()) return found->second;
  }
  const std::optional<Bytes> bytes = lookup_(signer);
  if (!bytes) return std::nullopt;
  const Ed25519Key key = Ed25519Key::FromPublicKey(*bytes);
  const std::unique_lock lock(keysMutex_);
  keys_.try_emplace(*account, key);
  return key;
}

std::size_t RequestSignatures::keysKept() {
  const std::shared_lock lock(keysMutex_);
  return keys_.size();
}

std::optional<std::int64_t> SignerAccount(std::string_view signer) {
  const std::optional<std::int64_t> account = TryParse<std::int64_t>(signer);
  if (!account || *account <= 0 || std::to_string(*account) != signer) return std::nullopt;
  return account;
}

std::optional<Bytes> BoundKey(Database& database, std::string_view signer) {
  const std::optional<std::int64_t> account = SignerAccount(signer);
  if (!account) return std::nullopt;
  const JsonValue key = database.QueryValue("SELECT public_key FROM account_keys WHERE account = ?", *account);
  return key.IsNull() ? std::nullopt : Hex::TryDecode(key.AsString());
}

void BindOfferedKey(Call& call, std::int64_t account) {
  const std::string offered = Hex::Encode(HexField(call.request, protocol::kPublicKeyField, Ed25519Key::kKeySize));
  call.database.Execute("INSERT OR IGNORE INTO account_keys VALUES (?, ?)", account, offered);
  const JsonValue bound = call.database.QueryValue("SELECT public_key FROM account_keys WHERE account = ?", account);
  if (bound.AsString() != offered) throw Refusal("the account is bound to another key");
}

}  // namespace quenzo::server
