// How an area offers its services: each route or action is a constant in the area's own source file.
#pragma once

#include "engine/base/date_time.h"
#include "server/backend/database.h"
#include "server/backend/documents.h"
#include "server/backend/request.h"

namespace quenzo::server {

// What a handler works with. Handlers run one at a time, each in a transaction of its own.
struct Call {
  const Request& request;
  Database& database;
  Documents& documents;
  const std::string& signingKey;
  DateTime now;        // UTC.
  std::string signer;  // For a signed action, the id that its signature covers.
};

using Handler = Reply (*)(Call&);

// Serves a path. One that ends in '/' serves everything beneath it, unless a longer route does.
class Route {
 public:
  Route(Method method, std::string path, Handler handler);

  // Null when nothing serves the request.
  static Handler Find(const Request& request);
};

// Serves the form posts to the action path whose action field has this name.
class Action {
 public:
  enum class Access { Signed, Open };

  Action(std::string name, Handler handler, Access access = Access::Signed);
};

}  // namespace quenzo::server
