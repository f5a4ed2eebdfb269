#include "server/backend/routes.h"

#include <fmt/format.h>

#include "protocol/backend/request_frame.h"

namespace quenzo::server {
namespace {

constexpr std::size_t kMostAddresses = 100'000;

struct Endpoint {
  Handler handler;
  Access access;
  Route::Work work = Route::Work::Database;
};

std::map<std::pair<Method, std::string>, Endpoint>& Routes() {
  static std::map<std::pair<Method, std::string>, Endpoint> routes;
  return routes;
}

std::map<std::string, Endpoint, std::less<>>& Actions() {
  static std::map<std::string, Endpoint, std::less<>> actions;
  return actions;
}

using RouteEntry = std::pair<const std::pair<Method, std::string>, Endpoint>;
using ActionEntry = std::pair<const std::string, Endpoint>;

const RouteEntry* FindRouteEntry(const Request& request) {
  // A prefix sorts before whatever it begins, so the last match is the longest.
  const RouteEntry* best = nullptr;
  for (const RouteEntry& entry : Routes()) {
    const auto& [method, path] = entry.first;
    const bool matches = path.ends_with('/') ? request.path.starts_with(path) : request.path == path;
    if (method == request.method && matches) best = &entry;
  }
  return best;
}

const Endpoint* FindRoute(const Request& request) {
  const RouteEntry* entry = FindRouteEntry(request);
  return entry ? &entry->second : nullptr;
}

const ActionEntry* FindActionEntry(const Request& request) {
  const auto found = Actions().find(request.Field(protocol::kActionField, ""));
  return found == Actions().end() ? nullptr : &*found;
}

const Endpoint* FindAction(const Request& request) {
  const ActionEntry* entry = FindActionEntry(request);
  return entry ? &entry->second : nullptr;
}

// The signer was checked before the handler was called, when the action asks for it.
Reply RunAction(Call& call) {
  const Endpoint* action = FindAction(call.request);
  if (!action) throw Refusal("unknown action");
  return action->handler(call);
}

std::string ContentTypeOf(std::string_view name) {
  if (name.ends_with(".json")) return "application/json";
  if (name.ends_with(".png")) return "image/png";
  return Reply().contentType;
}

constexpr int kNotModified = 304;
constexpr int kTooManyRequests = 429;

// A document is sent with its marker, and a client that names the one it has is told only that it has not changed.
// Its bytes count against the address's allowance of documents. A client that takes compressed replies is sent the
// texts compressed (HttpListener); the pictures are compressed already.
Reply ServeDocument(Call& call) {
  const std::string name = call.request.path.substr(std::string_view(protocol::kDocumentPath).size());
  std::optional<Documents::Marked> document = call.documents.FindMarked(name);
  if (!document) return Reply::NotFound();
  const std::string tag = fmt::format("\"{}\"", document->marker);
  const auto asked = call.request.headers.find("if-none-match");
  const bool unchanged = asked != call.request.headers.end() && asked->second.find(tag) != std::string::npos;
  Reply reply(unchanged ? std::string() : std::move(document->contents));
  if (call.allowances && !call.allowances->ChargeDocument(call.request, call.now, reply.body.size())) {
    Reply refused("too many documents");
    refused.status = kTooManyRequests;
    refused.headers = {{"Retry-After", "1"}};
    return refused;
  }
  if (unchanged) reply.status = kNotModified;
  reply.contentType = ContentTypeOf(name);
  // Operators edit documents while the server runs, so a client asks again each time, and is told when it has them.
  reply.headers = {{"ETag", tag}, {"Cache-Control", "no-cache"}};
  return reply;
}

// Where the allowances are kept when servers share the store.
const Migration kAllowances("allowances", 1, R"(
  CREATE TABLE stranger_allowances (address TEXT PRIMARY KEY, remaining REAL NOT NULL, at INTEGER NOT NULL);
  CREATE INDEX stranger_allowances_by_time ON stranger_allowances (at))");

// Answered only while the store answers too; any failure on the way is a 500.
Reply ReportHealth(Call& call) {
  call.database.QueryValue("SELECT 1");
  return JsonObject{{"status", "ok"}, {"time", call.now.ToString("u")}};
}

const Route kActions(Method::Post, protocol::kActionPath, &RunAction);
const Route kDocuments(Method::Get, protocol::kDocumentPath, &ServeDocument, Access::Open, Route::Work::DocumentsOnly);
const Route kHealth(Method::Get, protocol::kHealthPath, &ReportHealth);

}  // namespace

void Allowances::Charge(const Request& request, DateTime now, Database* shared) {
  if (request.address.empty()) return;
  const auto milliseconds = static_cast<std::int64_t>((now - DateTime::UnixEpoch).TotalMilliseconds());
  if (shared) {
    ChargeInStore(*shared, request.address, milliseconds);
    return;
  }
  const std::lock_guard lock(mutex_);
  if (!Take(budgets_, request.address, milliseconds, 1, kBurst, kPerSecond)) {
    throw Refusal(fmt::format("{} writes too often", request.address));
  }
}

bool Allowances::ChargeDocument(const Request& request, DateTime now, std::size_t bytes) {
  if (request.address.empty()) return true;
  const auto milliseconds = static_cast<std::int64_t>((now - DateTime::UnixEpoch).TotalMilliseconds());
  const std::lock_guard lock(mutex_);
  return Take(documentBudgets_, request.address, milliseconds,
              std::max(kLeastDocumentBytes, static_cast<double>(bytes)), kDocumentBurstBytes, kDocumentBytesPerSecond);
}

bool Allowances::Take(std::map<std::string, Budget, std::less<>>& budgets, const std::string& address,
                      std::int64_t milliseconds, double cost, double burst, double perSecond) {
  // Those who have not asked for a while are back to a full allowance, so they need not be kept.
  if (budgets.size() >= kMostAddresses) {
    std::erase_if(budgets, [&](const auto& entry) {
      return entry.second.left + static_cast<double>(milliseconds - entry.second.at) / 1000.0 * perSecond >= burst;
    });
    if (budgets.size() >= kMostAddresses) budgets.clear();
  }
  Budget& budget = budgets.try_emplace(address, Budget{burst, milliseconds}).first->second;
  const double seconds = static_cast<double>(std::max<std::int64_t>(0, milliseconds - budget.at)) / 1000.0;
  budget.left = std::min(burst, budget.left + seconds * perSecond);
  budget.at = std::max(budget.at, milliseconds);
  if (budget.left < cost) return false;
  budget.left -= cost;
  return true;
}

// The same reckoning, in the writer's transaction: a refusal leaves the row as it was.
void Allowances::ChargeInStore(Database& store, const std::string& address, std::int64_t milliseconds) {
  const JsonValue row = store.QueryRow("SELECT remaining, at FROM stranger_allowances WHERE address = ?", address);
  double left = row.IsNull() ? kBurst : row.Get("remaining").ToDouble();
  const std::int64_t at = row.IsNull() ? milliseconds : row.Get("at").AsInt64();
  left =
      std::min(kBurst, left + static_cast<double>(std::max<std::int64_t>(0, milliseconds - at)) / 1000.0 * kPerSecond);
  if (left < 1) throw Refusal(fmt::format("{} writes too often", address));
  if (row.IsNull()) {
    // Those who have not written for a while are back to a full allowance, so they need not be kept.
    store.Execute("DELETE FROM stranger_allowances WHERE at < ?",
                  milliseconds - static_cast<std::int64_t>(kBurst / kPerSecond * 1000));
  }
  store.Execute(R"(
      INSERT INTO stranger_allowances VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET remaining = ?2, at = ?3)",
                address, left - 1, std::max(at, milliseconds));
}

std::string KeptTexts::Get(std::string_view name, std::int64_t version, const std::function<std::string()>& make) {
  {
    const std::lock_guard lock(mutex_);
    const auto found = kept_.find(name);
    if (found != kept_.end() && found->second.version == version) return *found->second.text;
  }
  // Made outside the lock, so that other texts are not kept waiting.
  auto text = std::make_shared<const std::string>(make());
  const std::lock_guard lock(mutex_);
  Kept& kept = kept_[std::string(name)];
  if (!kept.text || kept.version <= version) kept = {version, text};
  return *text;
}

Route::Route(Method method, std::string path, Handler handler, Access access, Work work) {
  if (!Routes().try_emplace({method, path}, Endpoint{handler, access, work}).second) {
    throw InvalidOperation("two routes serve " + path);
  }
}

Handler Route::Find(const Request& request) {
  const Endpoint* route = FindRoute(request);
  return route ? route->handler : nullptr;
}

Route::Work Route::WorkOf(const Request& request) {
  const Endpoint* route = FindRoute(request);
  return route ? route->work : Work::Database;
}

Access Route::AccessOf(const Request& request) {
  const Endpoint* route = FindRoute(request);
  if (!route) return Access::Open;
  if (route->handler != &RunAction) return route->access;
  const Endpoint* action = FindAction(request);
  return action ? action->access : Access::Open;
}

std::pair<std::string_view, std::string_view> Route::NameOf(const Request& request) {
  const RouteEntry* route = FindRouteEntry(request);
  if (!route) return {};
  if (route->second.handler != &RunAction) return {route->first.second, {}};
  const ActionEntry* action = FindActionEntry(request);
  return {route->first.second, action ? std::string_view(action->first) : std::string_view()};
}

Action::Action(std::string name, Handler handler, Access access) {
  if (!Actions().try_emplace(name, Endpoint{handler, access}).second) {
    throw InvalidOperation("two actions are named " + name);
  }
}

}  // namespace quenzo::server
