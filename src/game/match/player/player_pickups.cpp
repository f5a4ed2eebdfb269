#include "game/match/player/player_pickups.h"

#include <algorithm>

#include "game/items/inventory/item_resources.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

using namespace player_support;

QUENZO_REGISTER(PlayerPickups);

void PlayerPickups::Describe(Schema<PlayerPickups>& schema) {
  schema.Required("player", &PlayerPickups::player);
}

// An item's key is looked up as it comes, rather than in a table of every item's key built as the body sets up.
void PlayerPickups::SetPickupHandlers() {
  handlesPickups = true;
}

// An item's alternative key gives the body the item; otherwise an effect's tag starts the effect.
void PlayerPickups::HandlePickup(const std::string& key) {
  if (!handlesPickups || key.empty()) return;
  if (ItemRegistry::GetByAltKey(key)) return GiveItemByAltKey(key);
  const auto& effects = ItemEffectTimers::effectTagList;
  if (std::ranges::any_of(effects, [&](const char* tag) { return key == tag; })) ConsumePickup(key);
}

void PlayerPickups::ConsumePickup(const std::string& key) {
  Storage::SetInt(key, std::max(Storage::GetInt(key) - 1, 0));
  ItemEffectTimers::instance->StartWithDefault(key, player);
}

void PlayerPickups::GiveItemByAltKey(const std::string& altKey) {
  const ItemRecord* record = ItemRegistry::GetByAltKey(altKey);
  if (!record) return;
  const bool keeps = !InTrainingStep(TrainingStep::TrainingLevel) && !record->IsAltOnly();
  if (keeps && !ItemRegistry::IsOwned(record->Tag)) ItemRegistry::MarkOwned(record->Tag);
  player->heldItem->PickUp(ItemResources::FindItemPrefabByTag(record->Tag));
}

void PlayerPickups::NotifyItemCallback(const std::string& itemKey) {
  HandlePickup(itemKey);
  lastItemCallbackTime = Time::realtimeSinceStartup();
}

void PlayerPickups::OnItemRecordChanged(const ItemRecord& record) {
  NotifyItemCallback(record.AltKey);
}

}  // namespace quenzo
