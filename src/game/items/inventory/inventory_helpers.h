// Small questions that several of the inventory's sources ask.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/base/json.h"

namespace quenzo::inventory {

inline constexpr char kSeparator[] = "#";

// -1 when it is not there.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
  const auto found = std::ranges::find(list, value);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
  return IndexOf(list, value) >= 0;
}

// An empty pointer or reference when none matches.
template <class List, class Test>
typename List::value_type FirstWhere(const List& list, Test test) {
  const auto found = std::ranges::find_if(list, test);
  return found == list.end() ? typename List::value_type() : *found;
}

// A list of tables/inventory.yaml.
std::vector<std::string> TableList(const std::string& key);

// The stored JSON object, which is an empty one at first. Throws InvalidCast if the text is anything else.
JsonObject ReadStoredObject(const std::string& key);

// The tutorial's own level, where ammunition is free and bought weapons stay away.
bool IsInTrainingLevel();
// An offline match outside the arena, after the tutorial.
bool IsInCampaign();
// The kind of match that the items are chosen for: networked, on the room service rather than the local network, in
// the offline arena, on a peaceful map.
bool IsMultiplayer();
bool IsInternetMatch();
bool InOfflineArena();
bool OnPeacefulMap();

// The stored mark that buying the weapon sets to 1. Throws KeyNotFound for a tag that is not sold as a weapon.
int BoughtMark(const std::string& tag);

bool IsTimedItem(const std::string& tag);
bool IsTimedItemActive(const std::string& tag);

}  // namespace quenzo::inventory
