#include "server/backend/backend.h"

#include "engine/base/log.h"
#include "engine/base/utf.h"
#include "protocol/backend/request_frame.h"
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

}  // namespace

Backend::Backend(const std::filesystem::path& dataFolder, std::string signingKey, bool setAsideDamage)
    : folderLock_(LockFolder(dataFolder)),
      store_(OpenSqliteStore(dataFolder / "backend.sqlite", setAsideDamage)),
      documents_(dataFolder / "documents"),
      signingKey_(std::move(signingKey)),
      signatures_(signingKey_, [this](std::string_view signer) {
        const Lease connection = Connect();
        Database database(connection.get(), false);
        return BoundKey(database, signer);
      }) {
  metrics_.set_storeConnections([this] { return connections_.load(); });
}

// The signature is checked before the store is touched: it is most of the cost of a small request.
Reply Backend::Handle(const Request& request) {
  const auto start = std::chrono::steady_clock::now();
  Metrics::Outcome outcome = Metrics::Outcome::Served;
  Reply reply;
  try {
    if (std::optional<Reply> intercepted = Intercepted(request)) return std::move(*intercepted);
    const Access access = Route::AccessOf(request);
    const std::string signer = access == Access::Open ? "" : signatures_.Check(request, access, Now());
    RequireText(request);
    const Handler handler = Route::Find(request);
    if (!handler) {
      outcome = Metrics::Outcome::NotFound;
      reply = Reply::NotFound();
    } else if (Route::WorkOf(request) == Route::Work::DocumentsOnly) {
      Database none(nullptr, false);
      Call call{request, none, documents_, signingKey_, Now()};
      call.metrics = &metrics_;
      call.roomServers = &roomServers_;
      call.roomsSecret = roomsSecret_;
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
    reply = protocol::kFailureReply;
  } catch (const std::exception& error) {
    Log::Error("{} failed: {}", Describe(request), error.what());
    outcome = Metrics::Outcome::Failed;
    reply = Reply::ServerError();
  }
  const auto [route, action] = Route::NameOf(request);
  metrics_.Count(route, action, outcome,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return reply;
}

void Backend::ShareRooms(Bytes secret) {
  roomsSecret_ = std::move(secret);
  ticketKey_ = RoomServers::TicketKey(roomsSecret_);
}

void Backend::SetTime(DateTime utc) {
  const std::lock_guard lock(clockMutex_);
  clockOffset_ = utc - DateTime::UtcNow();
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
    try {
      work(call);
      connection.Commit();
      return;
    } catch (const WriteNeeded&) {
      connection.Rollback();
      if (writing) throw InvalidOperation("a writer was refused a write");
    } catch (...) {
      connection.Rollback();
      throw;
    }
  }
}

}  // namespace quenzo::server
