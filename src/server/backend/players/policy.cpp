/*
 * Reads the settings document once, as a Policy is built, and answers the limits and segment names
 * from that copy, so the answers of one instance agree with one another.
 */
#include "server/backend/players/policy.h"

#include "protocol/backend/configuration.h"
#include "protocol/backend/wire_names.h"

namespace quenzo::server {

Policy::Policy(const Call& call)
    : settings(
          call.documents.ReadJson(std::string(protocol::documents::kServerSettings) + protocol::documents::kSuffix)) {}

int Policy::FriendLimit() const {
  return At(settings.AsObject(), protocol::key::kFriendLimit).ToInt();
}

int Policy::ClanMemberLimit() const {
  return At(settings.AsObject(), protocol::key::kClanMemberLimit).ToInt();
}

std::vector<std::string> Policy::Segments() const {
  std::vector<std::string> names;
  // Segments are optional: a document without them gives an empty list.
  if (!settings.Has(protocol::key::kSegments)) return names;
  for (const JsonValue& name : settings.Get(protocol::key::kSegments).AsList())
    names.push_back(name.AsString());
  return names;
}

}  // namespace quenzo::server
