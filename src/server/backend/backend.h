// The back-end's state, and the one way in to it. It knows nothing of sockets, so a test can call `Handle` directly.
// Any thread may use it: requests are handled beside one another, each on a store connection that no other request
// uses meanwhile. A request is first handled in a reading transaction, which waits for nobody; one whose handler comes
// to write is undone and handled again from its start as the one writer, which other writers wait for.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "engine/base/files.h"
#include "server/backend/metrics.h"
#include "server/backend/routes.h"
#include "server/backend/signatures.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_servers.h"

namespace quenzo::server {

class Backend {
 public:
  // Keeps its database in `dataFolder`, unless `database` names a PostgreSQL database (postgresql://...) that other
  // servers may share, and serves documents/ there ahead of the built-in documents. Throws IoError when another
  // server has the folder. With `setAsideDamage`, a database file that cannot be read is kept beside a new one rather
  // than refused.
  Backend(const std::filesystem::path& dataFolder, std::string signingKey, bool setAsideDamage = false,
          const std::string& database = "");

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
  Metrics& metrics() { return metrics_; }
  // Made anew at each start, and shared with the room service of the same server only; or, once the back-end shares
  // a secret with room servers of their own, made from that secret.
  const Bytes& ticketKey() const { return ticketKey_; }
  // Takes the reports of room servers sealed with `secret`, and signs room tickets as they check them. Before any
  // request.
  void ShareRooms(Bytes secret);
  // Where new matches go: the server's own room services, which it adds, and the room servers that report to it.
  RoomServers& roomServers() { return roomServers_; }
  // The rooms of the server's own room services and of the room servers that report to it.
  RoomDirectory& roomDirectory() { return roomDirectory_; }

 private:
  // A store connection that this thread has to itself until the lease ends.
  class Lease {
   public:
    Lease(Backend& backend, std::unique_ptr<StoreConnection> connection)
        : backend_(backend), connection_(std::move(connection)) {}
    Lease(const Lease&) = delete;
    ~Lease();
    StoreConnection& operator*() const { return *connection_; }
    StoreConnection* get() const { return connection_.get(); }

   private:
    Backend& backend_;
    std::unique_ptr<StoreConnection> connection_;
  };

  Lease Connect();
  // Runs `work` in a transaction on `connection`: first as a reader unless `writing`, then, if it comes to write, as
  // the writer.
  void Run(StoreConnection& connection, const Request& request, bool writing, DateTime now,
           const std::function<void(Call&)>& work);
  std::optional<Reply> Intercepted(const Request& request);
  // For a store that other servers share: a nonce is new if no server has kept it.
  bool AdmitStoredNonce(ByteView nonce, std::int64_t stamp, std::int64_t now);

  std::unique_ptr<OpenFile> folderLock_;
  std::unique_ptr<Store> store_;
  // The connections that no request holds now, and how many there are in all.
  std::mutex idleMutex_;
  std::vector<std::unique_ptr<StoreConnection>> idle_;
  std::atomic<int> connections_ = 0;
  // Held by the one writing transaction of this server; SQLite would make a second writer wait too, but would not
  // queue them fairly. Writers of other servers that share the store run beside it, and conflicts are begun again.
  std::mutex writerMutex_;
  std::atomic<std::int64_t> noncesSweptAt_ = 0;
  Documents documents_;
  std::string signingKey_;
  Allowances allowances_;
  std::mutex clockMutex_;
  TimeSpan clockOffset_;
  std::atomic<bool> intercepting_ = false;
  std::recursive_mutex interceptorMutex_;  // An interceptor may hand the request on to Handle.
  std::function<std::optional<Reply>(const Request&)> interceptor_;
  RequestSignatures signatures_;
  Metrics metrics_;
  KeptTexts kept_;
  Bytes ticketKey_ = Crypto::RandomBytes(32);
  Bytes roomsSecret_;
  RoomServers roomServers_;
  RoomDirectory roomDirectory_;
};

}  // namespace quenzo::server
