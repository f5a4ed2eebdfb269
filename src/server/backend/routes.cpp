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

const Endpoint* FindRoute(const Request& request) {
  // A prefix sorts before whatever it begins, so the last match is the longest.
  const Endpoint* best = nullptr;
  for (const auto& [key, endpoint] : Routes()) {
    const auto& [method, path] = key;
    const bool matches = path.ends_with('/') ? request.path.starts_with(path) : request.path == path;
    if (method == request.method && matches) best = &endpoint;
  }
  return best;
}

const Endpoint* FindAction(const Request& request) {
  const auto found = Actions().find(request.Field(protocol::kActionField, ""));
  return found == Actions().end() ? nullptr : &found->second;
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

Reply ServeDocument(Call& call) {
  const std::string name = call.request.path.substr(std::string_view(protocol::kDocumentPath).size());
  std::optional<std::string> contents = call.documents.Find(name);
  if (!contents) return Reply::NotFound();
  Reply reply(std::move(*contents));
  reply.contentType = ContentTypeOf(name);
  return reply;
}

Reply ReportHealth(Call& call) {
  return JsonObject{{"time", call.now.ToString("u")}};
}

const Route kActions(Method::Post, protocol::kActionPath, &RunAction);
const Route kDocuments(Method::Get, protocol::kDocumentPath, &ServeDocument, Access::Open, Route::Work::DocumentsOnly);
const Route kHealth(Method::Get, protocol::kHealthPath, &ReportHealth);

}  // namespace

void Allowances::Charge(const Request& request, DateTime now) {
  if (request.address.empty()) return;
  const auto milliseconds = static_cast<std::int64_t>((now - DateTime::UnixEpoch).TotalMilliseconds());
  // Those who have not written for a while are back to a full allowance, so they need not be kept.
  if (budgets_.size() >= kMostAddresses) {
    std::erase_if(budgets_, [&](const auto& entry) {
      return entry.second.left + (milliseconds - entry.second.at) / 1000.0 * kPerSecond >= kBurst;
    });
    if (budgets_.size() >= kMostAddresses) budgets_.clear();
  }
  Budget& budget = budgets_.try_emplace(request.address, Budget{kBurst, milliseconds}).first->second;
  const double seconds = std::max<std::int64_t>(0, milliseconds - budget.at) / 1000.0;
  budget.left = std::min(kBurst, budget.left + seconds * kPerSecond);
  budget.at = std::max(budget.at, milliseconds);
  if (budget.left < 1) throw Refusal(fmt::format("{} writes too often", request.address));
  budget.left -= 1;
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

Action::Action(std::string name, Handler handler, Access access) {
  if (!Actions().try_emplace(name, Endpoint{handler, access}).second) {
    throw InvalidOperation("two actions are named " + name);
  }
}

}  // namespace quenzo::server
