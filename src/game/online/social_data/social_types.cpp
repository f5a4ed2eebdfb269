/*
 * Helpers for lists of ids and for reading JSON whose shape is not certain. The lists keep their
 * order and are searched from the front, and a JSON value of the wrong shape reads as empty, which
 * `ToIdList` and `TextMembers` get from `ElementsOf` and `MembersOf`.
 */
#include "game/online/social_data/social_types.h"

#include "engine/base/text.h"
#include "game/core/json/json.h"

namespace quenzo {

bool HasId(const IdList& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

void AddId(IdList& ids, const std::string& id) {
  if (!HasId(ids, id)) ids.push_back(id);
}

bool RemoveId(IdList& ids, const std::string& id) {
  const auto found = std::ranges::find(ids, id);
  if (found == ids.end()) return false;
  ids.erase(found);
  return true;
}

IdList ToIdList(const JsonValue& list) {
  IdList ids;
  for (const JsonValue& element : ElementsOf(list))
    ids.push_back(element.ToText());
  return ids;
}

std::string SerializeIds(const IdList& ids) {
  return Json::Serialize(JsonValue::ListOf(ids));
}

int CompareIds(const std::string& a, const std::string& b) {
  const std::optional<long long> first = TryParse<long long>(a);
  const std::optional<long long> second = TryParse<long long>(b);
  if (!first || !second) return first ? -1 : second ? 1 : 0;
  // Compared as numbers, "9" comes before "10", which a comparison of texts would reverse.
  // Comparing instead of subtracting also keeps far apart ids from overflowing.
  return *first < *second ? -1 : *first > *second ? 1 : 0;
}

TextMap TextMembers(const JsonValue& object) {
  TextMap texts;
  for (const auto& [name, value] : MembersOf(object)) {
    // Members of other types are left out here, whereas `ToIdList` converts its elements to text.
    if (value.IsString()) texts[name] = value.AsString();
  }
  return texts;
}

std::string TextOf(const TextMap& map, const std::string& key) {
  return map.contains(key) ? map.at(key) : "";
}

const JsonList& ElementsOf(const JsonValue& list) {
  // Static because a reference to it is returned, which must stay valid after the call.
  static const JsonList none;
  return list.IsList() ? list.AsList() : none;
}

const JsonObject& MembersOf(const JsonValue& object) {
  static const JsonObject none;
  return object.IsObject() ? object.AsObject() : none;
}

}  // namespace quenzo
