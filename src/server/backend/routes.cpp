#include "server/backend/routes.h"

#include "engine/base/crypto.h"
#include "protocol/backend/request_frame.h"

namespace quenzo::server {
namespace {

struct ActionEntry {
  Handler handler;
  Action::Access access;
};

std::map<std::pair<Method, std::string>, Handler>& Routes() {
  static std::map<std::pair<Method, std::string>, Handler> routes;
  return routes;
}

std::map<std::string, ActionEntry>& Actions() {
  static std::map<std::string, ActionEntry> actions;
  return actions;
}

std::string VerifiedSigner(const Call& call, std::string_view action) {
  const Request& request = call.request;
  const std::string& signer = request.Field(protocol::kSignerField);
  const std::string expected =
      protocol::SignAction(call.signingKey, request.Field(protocol::kVersionField), signer, action);
  if (!Crypto::ConstantTimeEquals(expected, request.Field(protocol::kSignatureField))) throw Refusal("wrong signature");
  return signer;
}

Reply RunAction(Call& call) {
  const auto found = Actions().find(call.request.Field(protocol::kActionField));
  if (found == Actions().end()) throw Refusal("unknown action");
  const auto& [name, action] = *found;
  if (action.access == Action::Access::Signed) call.signer = VerifiedSigner(call, name);
  return action.handler(call);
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
const Route kDocuments(Method::Get, protocol::kDocumentPath, &ServeDocument);
const Route kHealth(Method::Get, protocol::kHealthPath, &ReportHealth);

}  // namespace

Route::Route(Method method, std::string path, Handler handler) {
  if (!Routes().try_emplace({method, path}, handler).second) throw InvalidOperation("two routes serve " + path);
}

Handler Route::Find(const Request& request) {
  // A prefix sorts before whatever it begins, so the last match is the longest.
  Handler best = nullptr;
  for (const auto& [key, handler] : Routes()) {
    const auto& [method, path] = key;
    const bool matches = path.ends_with('/') ? request.path.starts_with(path) : request.path == path;
    if (method == request.method && matches) best = handler;
  }
  return best;
}

Action::Action(std::string name, Handler handler, Access access) {
  if (!Actions().try_emplace(name, handler, access).second) throw InvalidOperation("two actions are named " + name);
}

}  // namespace quenzo::server
