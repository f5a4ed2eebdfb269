// The back-end's state, and the one way in to it. It knows nothing of sockets, so a test can call `Handle` directly.
// Any thread may use it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "engine/base/files.h"
#include "server/backend/routes.h"
#include "server/backend/signatures.h"

namespace quenzo::server {

class Backend {
 public:
  // Keeps its database in `dataFolder`, and serves documents/ there ahead of the built-in documents. Throws IoError
  // when another server has the folder. With `setAsideDamage`, a database that cannot be read is kept beside a new
  // one rather than refused.
  Backend(const std::filesystem::path& dataFolder, std::string signingKey, bool setAsideDamage = false);

  // Never throws: a refusal gives the failure reply, and any other error is logged and gives status 500.
  Reply Handle(const Request& request);

  // The clock runs on from this time.
  void SetTime(DateTime utc);
  // The back-end's clock, UTC.
  DateTime Now();
  // Runs `work` as a handler would be run, to seed or inspect the state.
  void With(const std::function<void(Call&)>& work);
  // Sees each request before it is handled, and may answer in the handler's place.
  void Intercept(std::function<std::optional<Reply>(const Request&)> interceptor);

  RequestSignatures& signatures() { return signatures_; }
  // Made anew at each start, and shared with the room service of the same server only.
  const Bytes& ticketKey() const { return ticketKey_; }

 private:
  void Run(const Request& request, const std::function<void(Call&)>& work);
  std::optional<Reply> Intercepted(const Request& request);

  std::recursive_mutex mutex_;
  std::unique_ptr<OpenFile> folderLock_;
  Database database_;
  Documents documents_;
  std::string signingKey_;
  Allowances allowances_;
  std::mutex clockMutex_;
  TimeSpan clockOffset_;
  std::atomic<bool> intercepting_ = false;
  std::function<std::optional<Reply>(const Request&)> interceptor_;
  RequestSignatures signatures_;
  Bytes ticketKey_ = Crypto::RandomBytes(32);
};

}  // namespace quenzo::server
