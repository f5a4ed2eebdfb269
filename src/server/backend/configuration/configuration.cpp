// What the game asks about its configuration: which documents have changed, and how its version stands.
#include "protocol/backend/configuration.h"

#include "engine/base/text.h"
#include "engine/base/version.h"
#include "protocol/backend/wire_names.h"
#include "server/backend/routes.h"

namespace quenzo::server {
namespace {

constexpr char kVersionsDocument[] = "versions.json";
// Each name may cost a file read and a hash, so one call may ask for 64 at most; a list of 65 is
// refused.
constexpr std::size_t kMostEndpoints = 64;

Reply ServeManifest(Call& call) {
  const JsonValue endpoints = call.request.JsonField(protocol::kEndpointsField);
  if (!endpoints.IsList() || endpoints.AsList().size() > kMostEndpoints) throw Refusal("no list of documents");
  JsonObject markers;
  for (const JsonValue& endpoint : endpoints.AsList()) {
    if (!endpoint.IsString()) continue;
    // A name that leads to no document is left out of the reply, and a name given twice fills the
    // same key.
    if (auto marker = call.documents.Marker(endpoint.AsString())) markers[endpoint.AsString()] = std::move(*marker);
  }
  return markers;
}

// Whether the client's version is below the one that the versions document gives under `key` for its store.
bool IsOlderThan(const Call& call, std::string_view key) {
  const std::vector<std::string> identity = Text::Split(call.request.Field(protocol::kVersionField), ':');
  // The field must split into exactly two parts: "shop:1.4.0" gives the store "shop" and the
  // version 1.4.0, while "1.4.0" alone is refused below.
  const std::optional<Version> version = identity.size() == 2 ? Version::TryParse(identity[1]) : std::nullopt;
  if (!version) throw Refusal("no store and version");

  const JsonValue versions = call.documents.ReadJson(kVersionsDocument);
  const JsonValue& ofStore = versions["stores"][identity[0]];
  // The store's own bound comes before the one at the top level of the document, which serves
  // stores that give none under this key.
  const std::optional<Version> bound = Version::TryParse((ofStore.Has(key) ? ofStore : versions)[key].ToText());
  // A bound that does not parse makes no client older, and a client exactly at the bound is not
  // older either.
  return bound && *version < *bound;
}

Reply CheckVersion(Call& call) {
  return IsOlderThan(call, "oldestAllowed") ? protocol::kVersionBarredReply : protocol::kVersionAllowedReply;
}

Reply CheckIn(Call& call) {
  return IsOlderThan(call, "newest") ? protocol::kUpdateReadyReply : protocol::kNoDataReply;
}

const Route kManifest(Method::Post, protocol::kManifestPath, &ServeManifest, Access::Open, Route::Work::DocumentsOnly);
const Action kCheckVersion(protocol::action::kCheckVersion, &CheckVersion, Action::Access::Open);
const Action kCheckIn(protocol::kCheckInAction, &CheckIn, Action::Access::Open);

}  // namespace
}  // namespace quenzo::server
