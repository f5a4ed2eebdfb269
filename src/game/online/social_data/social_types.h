// The shapes in which the server's social data is held. The member names are in protocol/backend/wire_names.h.
#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"

namespace quenzo {

using IdList = std::vector<std::string>;
using TextMap = OrderedMap<std::string, std::string>;
// Player records by account id; each is a JSON object.
using PlayerRecords = OrderedMap<std::string, JsonValue>;

// Why another player is suggested as a friend; the friend request reports it as its number.
enum class SuggestionMark {
  None = 0,
  Known = 1,  // From the social network, or just heard on the local network.
  Nearby = 2,
  Similar = 3,
};

bool HasId(const IdList& ids, const std::string& id);
// Unless it is there already.
void AddId(IdList& ids, const std::string& id);
// Removes the first occurrence, and answers whether there was one.
bool RemoveId(IdList& ids, const std::string& id);
// The elements of a JSON list as texts; none for any other value.
IdList ToIdList(const JsonValue& list);
std::string SerializeIds(const IdList& ids);
// Orders two account ids by their numbers; an id that is no number comes after every number, and two such ids are
// equal. Negative when a comes first.
int CompareIds(const std::string& a, const std::string& b);

// The members of a JSON object that are texts; none for any other value.
TextMap TextMembers(const JsonValue& object);
// Empty when absent.
std::string TextOf(const TextMap& map, const std::string& key);

// Nothing for a value of another shape. The result refers into the argument.
const JsonList& ElementsOf(const JsonValue& list);
const JsonObject& MembersOf(const JsonValue& object);

}  // namespace quenzo
