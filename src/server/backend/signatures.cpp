#include "server/backend/signatures.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/base/files.h"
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

// Each nonce as it is admitted, in records of a fixed size: the holder, the stamp and the nonce. No holder is 0, so
// the first record that names none ends what was written. Two files take turns: once the newer has been written for
// longer than a nonce is kept, it becomes the older and the older is let go, so that between them they hold every nonce
// still within the tolerance. The newer is mapped into memory and grown a megabyte at a time, so a record costs no call
// to the system, and it is in the system's keeping once copied there: it outlives the process even if the process is
// killed the moment after.
class NonceStore::Journal {
 public:
  static constexpr std::size_t kRecordSize = 2 * sizeof(std::int64_t) + protocol::kNonceBytes;
  static constexpr std::size_t kGrowth = std::size_t{1} << 20;
  // A nonce is kept until its stamp is out of the tolerance, and its stamp is at most the tolerance ahead of the time
  // it was admitted at.
  static constexpr std::int64_t kTurnSeconds = 2 * protocol::kStampToleranceSeconds + 1;

  Journal(std::filesystem::path folder, std::int64_t now) : folder_(std::move(folder)), begunAt_(now) {
    Files::CreateFolders(folder_);
    Open();
  }
  Journal(const Journal&) = delete;
  ~Journal() { Close(); }

  std::vector<std::tuple<std::int64_t, Key, std::int64_t>> Read() const {
    std::vector<std::tuple<std::int64_t, Key, std::int64_t>> records;
    if (std::filesystem::exists(Older())) {
      const Bytes older = Files::ReadBytes(Older());
      ReadRecords(older.data(), older.size(), records);
    }
    ReadRecords(mapped_, written_, records);
    return records;
  }

  void Write(std::int64_t holder, Key key, std::int64_t stamp, std::int64_t now) {
    const std::lock_guard lock(mutex_);
    if (now - begunAt_ >= kTurnSeconds) {
      Close();
      std::filesystem::rename(Current(), Older());
      Open();
      begunAt_ = now;
    }
    if (written_ + kRecordSize > size_) Map(size_ + kGrowth);
    std::uint8_t* record = mapped_ + written_;
    std::memcpy(record + 8, &stamp, sizeof stamp);
    std::memcpy(record + 16, &key.high, sizeof key.high);
    std::memcpy(record + 24, &key.low, sizeof key.low);
    std::memcpy(record, &holder, sizeof holder);
    written_ += kRecordSize;
  }

 private:
  std::filesystem::path Current() const { return folder_ / "nonces"; }
  std::filesystem::path Older() const { return folder_ / "nonces.older"; }

  static void ReadRecords(const std::uint8_t* bytes, std::size_t size,
                          std::vector<std::tuple<std::int64_t, Key, std::int64_t>>& records) {
    for (std::size_t at = 0; at + kRecordSize <= size; at += kRecordSize) {
      std::int64_t holder = 0;
      std::int64_t stamp = 0;
      Key key;
      std::memcpy(&holder, bytes + at, sizeof holder);
      if (holder == 0) return;
      std::memcpy(&stamp, bytes + at + 8, sizeof stamp);
      std::memcpy(&key.high, bytes + at + 16, sizeof key.high);
      std::memcpy(&key.low, bytes + at + 24, sizeof key.low);
      records.emplace_back(holder, key, stamp);
    }
  }

  // Maps the newer file whole, and goes on after its last record.
  void Open() {
    descriptor_ = ::open(Current().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0) throw IoError(fmt::format("cannot open {}: {}", Current().string(), std::strerror(errno)));
    struct stat status{};
    fstat(descriptor_, &status);
    const std::size_t size = static_cast<std::size_t>(status.st_size) / kRecordSize * kRecordSize;
    Map(std::max(size, kGrowth));
    written_ = 0;
    std::int64_t holder = 0;
    while (written_ + kRecordSize <= size_ && (std::memcpy(&holder, mapped_ + written_, sizeof holder), holder != 0))
      written_ += kRecordSize;
  }

  void Map(std::size_t size) {
    if (mapped_) munmap(mapped_, size_);
    mapped_ = nullptr;
    if (ftruncate(descriptor_, static_cast<off_t>(size)) != 0) {
      throw IoError(fmt::format("cannot grow {}: {}", Current().string(), std::strerror(errno)));
    }
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0);
    if (mapped == MAP_FAILED) throw IoError(fmt::format("cannot map {}: {}", Current().string(), std::strerror(errno)));
    mapped_ = static_cast<std::uint8_t*>(mapped);
    size_ = size;
  }

  void Close() {
    if (mapped_) munmap(mapped_, size_);
    mapped_ = nullptr;
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }

  std::mutex mutex_;
  std::filesystem::path folder_;
  std::int64_t begunAt_;
  int descriptor_ = -1;
  std::uint8_t* mapped_ = nullptr;
  std::size_t size_ = 0;
  std::size_t written_ = 0;
};

NonceStore::NonceStore(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {}

NonceStore::~NonceStore() = default;

std::int64_t NonceStore::StrangerHolder(std::string_view signer) {
  // Below every account's id, which is positive.
  return -static_cast<std::int64_t>(std::hash<std::string_view>{}(signer) >> 1) - 1;
}

bool NonceStore::Admit(std::int64_t holder, ByteView nonce, std::int64_t stamp, std::int64_t now) {
  if (stamp < now - protocol::kStampToleranceSeconds || stamp > now + protocol::kStampToleranceSeconds) return false;
  Key key;
  std::memcpy(&key.high, nonce.data(), sizeof(key.high));
  std::memcpy(&key.low, nonce.data() + sizeof(key.high), sizeof(key.low));
  Journal* journal = nullptr;
  {
    const std::lock_guard lock(mutex_);
    AgeOut(now);
    if (!AdmitLocked(holder, key, stamp)) return false;
    journal = journal_.get();
  }
  // Outside the store's lock, since it waits for the system; a copy that comes meanwhile finds the nonce kept already.
  // One stamped before this second would be stamped before any restart's, and is refused after one for that.
  if (journal && stamp >= now) journal->Write(holder, key, stamp, now);
  return true;
}

bool NonceStore::AdmitLocked(std::int64_t holder, Key key, std::int64_t stamp) {
  Holder& held = holders_[holder];
  if (held.forgottenThrough && stamp <= *held.forgottenThrough) return false;
  auto [second, made] = held.seconds.try_emplace(stamp);
  if (made) bySecond_[stamp].push_back(holder);
  if (!second->second.insert(key).second) return false;
  ++held.size;
  ++size_;
  if (size_ > capacity_) MakeRoom();
  return true;
}

// A request stamped earlier than the tolerance is refused by its stamp, so its nonce need not be kept, nor what a
// holder gave up before it.
void NonceStore::AgeOut(std::int64_t now) {
  while (!bySecond_.empty() && bySecond_.begin()->first < now - protocol::kStampToleranceSeconds) {
    const std::int64_t stamp = bySecond_.begin()->first;
    for (const std::int64_t holder : bySecond_.begin()->second) {
      const auto found = holders_.find(holder);
      if (found == holders_.end()) continue;
      Holder& held = found->second;
      if (const auto second = held.seconds.find(stamp); second != held.seconds.end()) {
        held.size -= second->second.size();
        size_ -= second->second.size();
        held.seconds.erase(second);
      }
      if (held.seconds.empty() && (!held.forgottenThrough || *held.forgottenThrough <= stamp)) holders_.erase(found);
    }
    bySecond_.erase(bySecond_.begin());
  }
}

void NonceStore::MakeRoom() {
  // Holders that are no account first, then the accounts that hold the most.
  const auto weight = [&](std::int64_t holder) {
    const std::size_t held = holders_.at(holder).size;
    return std::pair(holder < 0, held);
  };
  std::vector<std::int64_t> heaviest;
  for (const auto& [holder, held] : holders_) {
    if (held.size > 0) heaviest.push_back(holder);
  }
  const auto lighter = [&](std::int64_t one, std::int64_t other) { return weight(one) < weight(other); };
  std::ranges::make_heap(heaviest, lighter);
  const std::size_t goal = capacity_ - capacity_ / 15;
  while (size_ > goal && !heaviest.empty()) {
    std::ranges::pop_heap(heaviest, lighter);
    Holder& held = holders_.at(heaviest.back());
    const auto earliest = held.seconds.begin();
    held.forgottenThrough = std::max(held.forgottenThrough.value_or(earliest->first), earliest->first);
    held.size -= earliest->second.size();
    size_ -= earliest->second.size();
    held.seconds.erase(earliest);
    if (held.size > 0) {
      std::ranges::push_heap(heaviest, lighter);
    } else {
      heaviest.pop_back();
    }
  }
}

std::size_t NonceStore::size() const {
  const std::lock_guard lock(mutex_);
  return size_;
}

void NonceStore::set_capacity(std::size_t capacity) {
  const std::lock_guard lock(mutex_);
  capacity_ = std::max<std::size_t>(1, capacity);
  if (size_ > capacity_) MakeRoom();
}

void NonceStore::Keep(const std::filesystem::path& folder, std::int64_t now) {
  const std::lock_guard lock(mutex_);
  auto journal = std::make_unique<Journal>(folder, now);
  AgeOut(now);
  for (const auto& [holder, key, stamp] : journal->Read()) {
    if (stamp >= now - protocol::kStampToleranceSeconds) AdmitLocked(holder, key, stamp);
  }
  journal_ = std::move(journal);
}

bool SignedRequestRates::Take(std::optional<std::int64_t> account, std::string_view address) {
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const std::lock_guard lock(mutex_);
  if (now - prunedAt_ >= kBurst / kPerSecond) Prune(now);
  if (account) return TakeFrom(accounts_[*account], now);
  return TakeFrom(addresses_[std::string(address)], now);
}

bool SignedRequestRates::TakeFrom(Bucket& bucket, double now) {
  if (bucket.at == 0) bucket.at = now;
  bucket.left = std::min(kBurst, bucket.left + (now - bucket.at) * kPerSecond);
  bucket.at = now;
  if (bucket.left < 1) return false;
  bucket.left -= 1;
  return true;
}

void SignedRequestRates::Prune(double now) {
  prunedAt_ = now;
  const auto full = [&](const auto& entry) {
    return entry.second.left + (now - entry.second.at) * kPerSecond >= kBurst;
  };
  std::erase_if(accounts_, full);
  std::erase_if(addresses_, full);
}

std::size_t SignedRequestRates::size() {
  const std::lock_guard lock(mutex_);
  return accounts_.size() + addresses_.size();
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

  if (request.Has(protocol::kSessionField)) {
    // A session stands for the account's key only where that key would be checked alone: binding a key proves its
    // own, and a session that opened the next would never need the key again.
    const std::optional<std::int64_t> account = SignerAccount(signer);
    if (!account || access == Access::Binding ||
        request.Field(protocol::kActionField, "") == protocol::kOpenSessionAction) {
      throw Refusal("a session does not bind a key or open another");
    }
    switch (sessions_.Check(request.Field(protocol::kSessionField), *account, canonical,
                            request.Field(protocol::kTagField, ""), seconds)) {
      case RequestSessions::Verdict::Good:
        break;
      case RequestSessions::Verdict::Unheld:
        throw SessionRefusal("a session that the server does not hold for the signer");
      case RequestSessions::Verdict::WrongTag:
        throw SessionRefusal("a wrong tag for the session");
    }
    Admit(request, account, signer, nonce, *stamp, seconds);
    return signer;
  }

  std::optional<Ed25519Key> key = KeyOf(signer);
  const bool account = key.has_value();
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
  // Only after the signature, so that nobody without the account's key can spend its rate or fill the store. A
  // signer that is no account yet offers a key of its own making, so its rate is its address's.
  Admit(request, account ? SignerAccount(signer) : std::nullopt, signer, nonce, *stamp, seconds);
  return signer;
}

void RequestSignatures::Admit(const Request& request, std::optional<std::int64_t> holder, std::string_view signer,
                              ByteView nonce, std::int64_t stamp, std::int64_t now) {
  if (!rates_.Take(holder, request.address)) throw Refusal("signed requests beyond the sender's rate");
  const bool admitted = nonceCheck_
                            ? nonceCheck_(nonce, stamp, now)
                            : nonces_.Admit(holder.value_or(NonceStore::StrangerHolder(signer)), nonce, stamp, now);
  if (!admitted) throw Refusal("a nonce that was used already");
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
