#include "server/backend/backend.h"

#include <random>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/utf.h"
#include "protocol/backend/request_frame.h"
#include "server/backend/postgresql_store.h"
#include "server/backend/sqlite_store.h"

namespace quenzo::server {
namespace {

std::unique_ptr<OpenFile> LockFolder(const std::filesystem::path& folder) {
  Files::CreateFolders(folder);
  auto lock = std::make_unique<OpenFile>(folder / "server.lock");
  if (!lock->try_lock()) throw IoError(fmt::format("{} is in use by another running server", folder.string()));
  return lock;
}

// Quoted, since both parts are the caller's own text.
std::string Describe(const Request& request) {
  return fmt::format("{:?} {:?}", request.path, request.Field(protocol::kActionField, ""));
}

const char* OutcomeName(Metrics::Outcome outcome) {
  switch (outcome) {
    case Metrics::Outcome::Served:
      return "served";
    case Metrics::Outcome::Refused:
      return "refused";
    case Metrics::Outcome::NotFound:
      return "not found";
    case Metrics::Outcome::Failed:
      return "failed";
  }
  return "?";
}

// Every field is text: bytes that are not UTF-8, or a NUL, which would cut a text short in some readers, are refused
// before any handler sees them.
void RequireText(const Request& request) {
  for (const auto& [name, value] : request.fields) {
    for (const std::string_view text : {std::string_view(name), std::string_view(value)}) {
      if (!Utf::IsValid(text) || text.find('\0') != std::string_view::npos) {
        throw Refusal(fmt::format("the field {:?} is not text", Utf::IsValid(name) ? name : "?"));
      }
    }
  }
}

// A writer that conflicts with another server's is begun again this many times, after a short wait that grows.
constexpr int kMostConflicts = 30;

// The nonces that servers sharing a store keep in it. A nonce is refused a second time in its second; seconds out of
// the tolerance are swept now and then, since a stamp that old is refused before its nonce is looked at.
const Migration kNonces("request_nonces", 1, R"(
  CREATE TABLE request_nonces (stamp INTEGER NOT NULL, nonce TEXT NOT NULL, PRIMARY KEY (stamp, nonce)))");
constexpr std::int64_t kNonceSweepSeconds = 10;

std::unique_ptr<Store> OpenStore(const std::filesystem::path& dataFolder, bool setAsideDamage,
                                 const std::string& database) {
  if (database.empty()) return OpenSqliteStore(dataFolder / "backend.sqlite", setAsideDamage);
  if (IsPostgresqlUrl(database)) return OpenPostgresqlStore(database);
  throw InvalidOperation("the database is named by a postgresql:// URL, or left to the data folder");
}

}  // namespace

Backend::Backend(const std::filesystem::path& dataFolder, std::string signingKey, bool setAsideDamage,
                 const std::string& database)
    : folderLock_(LockFolder(dataFolder)),
      store_(OpenStore(dataFolder, setAsideDamage, database)),
      documents_(dataFolder / "documents"),
      signingKey_(std::move(signingKey)),
      signatures_(signingKey_, [this](std::string_view signer) {
        const Lease connection = Connect();
        Database database(connection.get(), false);
        return BoundKey(database, signer);
      }) {
  metrics_.set_storeConnections([this] { return connections_.load(); });
  if (store_->shared()) {
    signatures_.set_nonceCheck(
        [this](ByteView nonce, std::int64_t stamp, std::int64_t now) { return AdmitStoredNonce(nonce, stamp, now); });
  } else {
    const std::int64_t now = Now().ToUnixSeconds();
    signatures_.nonces().Keep(dataFolder, now);
    signatures_.set_startedAt(now);
  }
}

// Outside the writers' queue and any transaction, since every signed request comes here: one statement, which no
// other server's can conflict with.
bool Backend::AdmitStoredNonce(ByteView nonce, std::int64_t stamp, std::int64_t now) {
  const Lease connection = Connect();
  Database database(connection.get(), true);
  const bool admitted =
      database.Execute("INSERT OR IGNORE INTO request_nonces VALUES (?, ?)", stamp, Hex::Encode(nonce)) > 0;
  std::int64_t swept = noncesSweptAt_;
  if (now - swept >= kNonceSweepSeconds && noncesSweptAt_.compare_exchange_strong(swept, now)) {
    database.Execute("DELETE FROM request_nonces WHERE stamp < ?", now - protocol::kStampToleranceSeconds);
  }
  return admitted;
}

// The signature is checked before the store is touched: it is most of the cost of a small request.
Reply Backend::Handle(const Request& request) {
  const auto start = std::chrono::steady_clock::now();
  Metrics::Outcome outcome = Metrics::Outcome::Served;
  Reply reply;
  std::string signer;
  try {
    if (std::optional<Reply> intercepted = Intercepted(request)) return std::move(*intercepted);
    const Access access = Route::AccessOf(request);
    if (access != Access::Open) signer = signatures_.Check(request, access, Now());
    RequireText(request);
    const Handler handler = Route::Find(request);
    if (!handler) {
      outcome = Metrics::Outcome::NotFound;
      reply = Reply::NotFound();
    } else if (Route::WorkOf(request) == Route::Work::DocumentsOnly) {
      Database none(nullptr, false);
      Call call{request, none, documents_, signingKey_, Now()};
      call.allowances = &allowances_;
      call.metrics = &metrics_;
      call.roomServers = &roomServers_;
      call.roomsSecret = roomsSecret_;
      call.roomDirectory = &roomDirectory_;
      reply = handler(call);
    } else {
      const Lease connection = Connect();
      Run(*connection, request, false, Now(), [&](Call& call) {
        call.signer = signer;
        reply = handler(call);
      });
    }
    if (reply.status == Reply::NotFound().status) outcome = Metrics::Outcome::NotFound;
  } catch (const Refusal& refusal) {
    Log::Info("refused {}: {}", Describe(request), refusal.what());
    outcome = Metrics::Outcome::Refused;
    reply = dynamic_cast<const SessionRefusal*>(&refusal) ? protocol::kNewSessionReply : protocol::kFailureReply;
  } catch (const std::exception& error) {
    Log::Error("{} failed: {}", Describe(request), error.what());
    outcome = Metrics::Outcome::Failed;
    reply = Reply::ServerError();
  }
  const auto [route, action] = Route::NameOf(request);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  metrics_.Count(route, action, outcome, seconds);
  // Who asked and for what, never the fields: they carry tokens, passwords and players' words. The signer is named
  // only when it is an account's id: a registration is signed by its token.
  const std::optional<std::int64_t> account = SignerAccount(signer);
  Log::Debug("{} from {}{}: {} in {:.1f} ms", Describe(request), request.address.empty() ? "inside" : request.address,
             account ? fmt::format(" for account {}", *account) : "", OutcomeName(outcome), seconds * 1000);
  return reply;
}

void Backend::ShareRooms(Bytes secret) {
  roomsSecret_ = std::move(secret);
  ticketKey_ = RoomServers::TicketKey(roomsSecret_);
}

void Backend::SetTime(DateTime utc) {
  const std::lock_guard lock(clockMutex_);
  clockOffset_ = utc - DateTime::UtcNow();
  // A clock set back must not shut out what is stamped by it.
  if (!store_->shared()) signatures_.set_startedAt(std::min(signatures_.startedAt(), utc.ToUnixSeconds()));
}

DateTime Backend::Now() {
  const std::lock_guard lock(clockMutex_);
  return DateTime::UtcNow() + clockOffset_;
}

std::optional<Reply> Backend::Intercepted(const Request& request) {
  if (!intercepting_) return std::nullopt;
  const std::lock_guard lock(interceptorMutex_);
  return interceptor_ ? interceptor_(request) : std::nullopt;
}

void Backend::With(const std::function<void(Call&)>& work) {
  const Lease connection = Connect();
  Run(*connection, Request(), true, Now(), work);
}

void Backend::Intercept(std::function<std::optional<Reply>(const Request&)> interceptor) {
  const std::lock_guard lock(interceptorMutex_);
  interceptor_ = std::move(interceptor);
  intercepting_ = static_cast<bool>(interceptor_);
}

Backend::Lease Backend::Connect() {
  {
    const std::lock_guard lock(idleMutex_);
    if (!idle_.empty()) {
      std::unique_ptr<StoreConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
  }
  std::unique_ptr<StoreConnection> connection = store_->Connect();
  ++connections_;
  return Lease(*this, std::move(connection));
}

Backend::Lease::~Lease() {
  if (!connection_) return;
  const std::lock_guard lock(backend_.idleMutex_);
  backend_.idle_.push_back(std::move(connection_));
}

void Backend::Run(StoreConnection& connection, const Request& request, bool writing, DateTime now,
                  const std::function<void(Call&)>& work) {
  int conflicts = 0;
  for (;; writing = true) {
    std::unique_lock<std::mutex> writer;
    if (writing) writer = std::unique_lock(writerMutex_);
    connection.Begin(writing);
    Database database(&connection, writing);
    Call call{request, database, documents_, signingKey_, now};
    call.allowances = &allowances_;
    call.ticketKey = ticketKey_;
    call.metrics = &metrics_;
    call.kept = &kept_;
    call.roomServers = &roomServers_;
    call.roomsSecret = roomsSecret_;
    call.roomDirectory = &roomDirectory_;
    call.sessions = &signatures_.sessions();
    call.sharedStore = store_->shared();
    try {
      work(call);
      connection.Commit();
      return;
    } catch (const WriteNeeded&) {
      connection.Rollback();
      if (writing) throw InvalidOperation("a writer was refused a write");
    } catch (const WriteConflict&) {
      connection.Rollback();
      if (++conflicts >= kMostConflicts) throw DatabaseError("a write kept conflicting with other servers' writes");
      writer = {};
      thread_local std::minstd_rand random(std::random_device{}());
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(0, 200 << std::min(conflicts, 8))(random)));
    } catch (...) {
      connection.Rollback();
      throw;
    }
  }
}

}  // namespace quenzo::server
