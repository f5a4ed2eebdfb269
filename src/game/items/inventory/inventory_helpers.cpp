/*
 * Answers short questions about the match, the stored marks and the timed items, and reads lists
 * and stored objects for the rest of the inventory. Nearly all of them pass straight through to
 * the service that holds the state.
 */
#include "game/items/inventory/inventory_helpers.h"

#include "game/core/json/json.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/match/state/match_type.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "game/storage/timed_item_service.h"

namespace quenzo::inventory {

std::vector<std::string> TableList(const std::string& key) {
  // The file is loaded at the first call and kept; each call then copies out one list.
  static const ContentNode table = ContentFiles::Load("tables/inventory.yaml");
  std::vector<std::string> texts;
  for (const ContentNode& item : table[key].Items()) {
    texts.push_back(item.Text());
  }
  return texts;
}

JsonObject ReadStoredObject(const std::string& key) {
  // Reading a missing key also creates it, so the parser below has an object to read.
  if (!Storage::HasKey(key)) Storage::SetString(key, "{}");
  return Json::ParseOrNull(Storage::GetString(key)).AsObject();
}

bool IsInTrainingLevel() {
  return TrainingState::get_IsTrainingRunning();
}

bool IsInCampaign() {
  return !MatchType::Current().IsMultiplayer && !MatchType::Current().InOfflineArena &&
         !TrainingState::get_IsTrainingRunning();
}

bool IsMultiplayer() {
  return MatchType::Current().IsMultiplayer;
}

bool IsInternetMatch() {
  return MatchType::Current().IsInternetMatch;
}

bool InOfflineArena() {
  return MatchType::Current().InOfflineArena;
}

bool OnPeacefulMap() {
  return MatchType::Current().OnPeacefulMap;
}

int BoughtMark(const std::string& tag) {
  // Both lookups throw when their key is missing, so callers first make sure that the tag is in
  // altKeyByTag.
  return Storage::GetInt(FixedWeapons::storageKeyByAltKey().at(FixedWeapons::altKeyByTag().at(tag)), true);
}

bool IsTimedItem(const std::string& tag) {
  return TimedItemService::timedItems().contains(tag);
}

bool IsTimedItemActive(const std::string& tag) {
  // While there is no service yet, no timed item counts as active.
  return TimedItemService::instance && TimedItemService::instance->IsActive(tag);
}

}  // namespace quenzo::inventory
