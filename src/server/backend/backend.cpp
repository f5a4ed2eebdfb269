#include "server/backend/backend.h"

#include "engine/base/log.h"
#include "engine/base/utf.h"
#include "protocol/backend/request_frame.h"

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
      database_(setAsideDamage ? Database::OpenSettingAsideDamage(dataFolder / "backend.sqlite")
                               : Database(dataFolder / "backend.sqlite")),
      documents_(dataFolder / "documents"),
      signingKey_(std::move(signingKey)),
      signatures_(signingKey_, [this](std::string_view signer) {
        const std::lock_guard lock(mutex_);
        return BoundKey(database_, signer);
      }) {}

// The signature is checked before the lock is taken: it is most of the cost of a small request.
Reply Backend::Handle(const Request& request) {
  try {
    if (std::optional<Reply> intercepted = Intercepted(request)) return std::move(*intercepted);
    const Access access = Route::AccessOf(request);
    const std::string signer = access == Access::Open ? "" : signatures_.Check(request, access, Now());
    RequireText(request);
    const Handler handler = Route::Find(request);
    if (!handler) return Reply::NotFound();
    if (Route::WorkOf(request) == Route::Work::DocumentsOnly) {
      Call call{request, database_, documents_, signingKey_, Now()};
      return handler(call);
    }
    const std::lock_guard lock(mutex_);
    Reply reply;
    Run(request, [&](Call& call) {
      call.signer = signer;
      reply = handler(call);
    });
    return reply;
  } catch (const Refusal& refusal) {
    Log::Info("refused {}: {}", Describe(request), refusal.what());
    return protocol::kFailureReply;
  } catch (const std::exception& error) {
    Log::Error("{} failed: {}", Describe(request), error.what());
    return Reply::ServerError();
  }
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
  const std::lock_guard lock(mutex_);
  return interceptor_ ? interceptor_(request) : std::nullopt;
}

void Backend::With(const std::function<void(Call&)>& work) {
  const std::lock_guard lock(mutex_);
  Run(Request(), work);
}

void Backend::Intercept(std::function<std::optional<Reply>(const Request&)> interceptor) {
  const std::lock_guard lock(mutex_);
  interceptor_ = std::move(interceptor);
  intercepting_ = static_cast<bool>(interceptor_);
}

void Backend::Run(const Request& request, const std::function<void(Call&)>& work) {
  Call call{request, database_, documents_, signingKey_, Now()};
  call.allowances = &allowances_;
  call.ticketKey = ticketKey_;
  database_.Transaction([&] { work(call); });
}

}  // namespace quenzo::server
