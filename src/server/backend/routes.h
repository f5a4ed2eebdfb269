// How an area offers its services: each route or action is a constant in the area's own source file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "engine/base/bytes.h"
#include "engine/base/date_time.h"
#include "server/backend/database.h"
#include "server/backend/documents.h"
#include "server/backend/request.h"

namespace quenzo::server {

// What a client may add without an account's signature (a push token, a step of a first run, a new account): a few
// hundred rows at once, then a few a second, for each address. A request that came from no socket is not counted.
class Allowances {
 public:
  static constexpr double kBurst = 300;
  static constexpr double kPerSecond = 5;

  // Throws Refusal when the request's address has spent its allowance. Any thread may call it. With `shared`, the
  // allowance is kept in that store, for every server that shares it, rather than in this one's memory.
  void Charge(const Request& request, DateTime now, Database* shared = nullptr);

  // What a client may read of the documents: a reply's bytes, a kilobyte at least, count against its address's own
  // allowance of them, kept in this server's memory. Answers false when it is spent.
  static constexpr double kDocumentBurstBytes = 32.0 * 1024 * 1024;
  static constexpr double kDocumentBytesPerSecond = 512.0 * 1024;
  static constexpr double kLeastDocumentBytes = 1024;
  bool ChargeDocument(const Request& request, DateTime now, std::size_t bytes);

 private:
  static void ChargeInStore(Database& store, const std::string& address, std::int64_t milliseconds);

  struct Budget {
    double left = kBurst;
    std::int64_t at = 0;  // Milliseconds since 1970.
  };
  // Takes `cost` from the address's budget in `budgets`, which refills at `perSecond` up to `burst`; answers false,
  // taking nothing, when it holds less.
  static bool Take(std::map<std::string, Budget, std::less<>>& budgets, const std::string& address,
                   std::int64_t milliseconds, double cost, double burst, double perSecond);

  std::mutex mutex_;
  std::map<std::string, Budget, std::less<>> budgets_;
  std::map<std::string, Budget, std::less<>> documentBudgets_;
};

class Metrics;
class RequestSessions;
class RoomServers;
class RoomDirectory;

// Texts that handlers keep between requests, such as a list that is the same for everybody: each is made again only
// for another version of what it was made from, which the handler reads from the store in its own transaction. A
// newer version is never replaced by an older one, so a reader that began before a change makes its own text and
// keeps the newer. Any thread may use it.
class KeptTexts {
 public:
  std::string Get(std::string_view name, std::int64_t version, const std::function<std::string()>& make);

 private:
  struct Kept {
    std::int64_t version = 0;
    std::shared_ptr<const std::string> text;
  };
  std::mutex mutex_;
  std::map<std::string, Kept, std::less<>> kept_;
};

// What a handler works with, each in a transaction of its own. Handlers run beside one another: each reads in a
// transaction that sees one state of the store, and one that writes is run again, from its start, as the one writer
// (see Backend). So a handler keeps nothing outside the store, or does what it keeps as a writer only.
struct Call {
  const Request& request;
  Database& database;
  Documents& documents;
  const std::string& signingKey;
  DateTime now;        // UTC.
  std::string signer;  // For a signed action, the id that its signature covers.
  Allowances* allowances = nullptr;
  ByteView ticketKey;  // What the room tickets are keyed with.
  // What the server has done lately, for the operator's figures; null where nobody counts.
  const Metrics* metrics = nullptr;
  KeptTexts* kept = nullptr;
  // The room servers that new matches are given to, and the secret that seals their reports; null where there are
  // none, and then the rooms are the back-end's own.
  RoomServers* roomServers = nullptr;
  ByteView roomsSecret;
  // Where every room service's rooms are told, for the answers to the room servers' reports.
  RoomDirectory* roomDirectory = nullptr;
  // The sessions that accounts open; null where there are none.
  RequestSessions* sessions = nullptr;
  // Other servers use the same store.
  bool sharedStore = false;
};

// Counts a row added for no account against the request's address.
inline void ChargeStranger(Call& call) {
  call.database.RequireWriting();
  if (call.allowances) call.allowances->Charge(call.request, call.now, call.sharedStore ? &call.database : nullptr);
}

using Handler = Reply (*)(Call&);

// Who may call a route or an action. Signed acts for the account that signs it, with the key bound to it. Binding is
// the same, except that an account with no key yet (or one about to be made) is checked against the key that the
// request offers, which the handler then binds.
enum class Access { Open, Signed, Binding };

// Serves a path. One that ends in '/' serves everything beneath it, unless a longer route does.
class Route {
 public:
  // A route that reads only the documents may run beside other requests, outside the database and its transaction.
  enum class Work { Database, DocumentsOnly };

  Route(Method method, std::string path, Handler handler, Access access = Access::Open, Work work = Work::Database);

  // Null when nothing serves the request.
  static Handler Find(const Request& request);
  static Work WorkOf(const Request& request);
  // What the request's route or action asks of its sender; Open when nothing serves it.
  static Access AccessOf(const Request& request);
  // The path of the route that serves the request and, for an action, the action's name: texts declared in code, so
  // that a request cannot add to them. Empty for what nothing serves.
  static std::pair<std::string_view, std::string_view> NameOf(const Request& request);
};

// Serves the form posts to the action path whose action field has this name.
class Action {
 public:
  using Access = server::Access;

  Action(std::string name, Handler handler, Access access = Access::Signed);
};

}  // namespace quenzo::server
