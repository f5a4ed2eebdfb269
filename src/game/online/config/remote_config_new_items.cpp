// The items that the menus mark as new.
#include "engine/base/guard.h"
#include "game/core/json/json.h"
#include "game/online/config/remote_config.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kNewItemsKey[] = "items.new";
constexpr char kListMember[] = "keys";

bool Holds(const std::vector<std::string>& keys, const std::string& key) {
  return std::ranges::find(keys, key) != keys.end();
}

void RemoveFirst(std::vector<std::string>& keys, const std::string& key) {
  if (const auto found = std::ranges::find(keys, key); found != keys.end()) keys.erase(found);
}

}  // namespace

void RemoteConfig::LoadNewItems() {
  newItems.clear();
  // On the first run this stores an empty list, because `newItems` has just been cleared.
  if (!Storage::HasKey(kNewItemsKey)) SaveNewItems();
  Guard(this, "loading the new items", [this] {
    const JsonValue stored = Json::ParseOrNull(Storage::GetString(kNewItemsKey));
    for (const JsonValue& key : stored[kListMember].AsList()) {
      if (key.IsString()) newItems.push_back(key.AsString());
    }
  });
}

void RemoteConfig::SaveNewItems() const {
  Storage::SetString(kNewItemsKey, Json::Serialize(JsonObject{{kListMember, JsonValue::ListOf(newItems)}}));
}

// Takes the first match out of each list; a key in neither changes nothing. Only memory changes
// here, so storage keeps the old list until `SaveNewItems` runs.
void RemoteConfig::RemoveNewItem(const std::string& key) {
  const std::string removed = key;  // It may be an element of either list.
  RemoveFirst(newItems, removed);
  RemoveFirst(staleNewItems, removed);
}

// Collects the keys first and erases afterwards, since erasing from `newItems` inside the first
// loop would invalidate its iterators. The result counts distinct keys: with `newItems` a, b, b, c
// and `keys` holding a, it moves b and c, leaves a, and returns 2.
int RemoteConfig::RetireNewItemsNotIn(const std::vector<std::string>& keys) {
  std::vector<std::string> moved;
  for (const std::string& key : newItems) {
    if (!Holds(keys, key) && !Holds(moved, key)) moved.push_back(key);
  }
  for (const std::string& key : moved) {
    std::erase(newItems, key);
    if (!Holds(staleNewItems, key)) staleNewItems.push_back(key);
  }
  return static_cast<int>(moved.size());
}

}  // namespace quenzo
