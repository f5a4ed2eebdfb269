/*
 * Merges the cloud's progress into storage and then brings the level, the tutorial marks and the
 * equipped items into line with it. RefreshOwnership fixes the order: the merge yields item keys
 * and a novice armour flag, the linked grants and the level reload follow, and the upgrades come
 * last so that they see the result. The upgrade pass compares each worn item, gadget and loadout
 * name with the best owned one of its chain. Worn categories that changed are passed on as a set,
 * which decides what is sent to the local player or shown in the lobby.
 */
#include "game/items/inventory/ownership_refresh.h"

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "game/core/definitions/item_links.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/loadout_texts.h"
#include "game/items/inventory/weapon_grants.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/main/lobby_scene_object.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr int kWornCategories[] = {ItemCategory::kArmour, ItemCategory::kBoots, ItemCategory::kCape, ItemCategory::kHat,
                                   ItemCategory::kMask};
constexpr int kGadgetCategories[] = {ItemCategory::kThrowingGadget, ItemCategory::kToolGadget,
                                     ItemCategory::kSupportGadget};

int PlayerLevel() {
  // Without a PlayerExperience instance the level counts as 1, which CatchUpWithTutorial reads as
  // no progress.
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
}

// Progress from the cloud shows that the tutorial has been played elsewhere, and that its armour is outgrown.
void CatchUpWithTutorial(bool noviceArmourFromCloud) {
  // Either sign is enough: level 2 without the flag goes on, and so does level 1 with it; level 1
  // without it stops here.
  if (PlayerLevel() <= 1 && !noviceArmourFromCloud) return;
  if (!TrainingState::get_IsTrainingFinished()) {
    TrainingState::MarkTrainingFinished();
    // Returning here leaves novice armour alone in this call; the swap below is reached only once
    // training is already finished.
    return;
  }
  // A high level does not replace the flag here: at level 5 without it, the armour stays in use.
  if (!noviceArmourFromCloud || Storage::GetInt(WornItems::kNoviceArmourInUseKey) != 1) return;
  if (ItemGrants::HasNoviceArmour()) {
    WornItems::UnequipCategory(ItemCategory::kArmour);
    ItemGrants::GrantItem(ItemCategory::kArmour, ItemLinks::NoviceArmourTag());
  }
  // The mark is cleared even when HasNoviceArmour answers false, so later calls stop at the check
  // above until something sets it to 1 again.
  Storage::SetInt(WornItems::kNoviceArmourInUseKey, 0);
}

// Answers the categories that changed.
std::set<int> UpgradeWornItems(bool hasPlayer) {
  std::set<int> changed;
  for (const int category : kWornCategories) {
    const std::string worn = Storage::GetString(WornItems::WornSlotKeyOf(category));
    // The category's default item and the novice armour are never moved up a chain here; the
    // armour is left to CatchUpWithTutorial.
    if (worn == WornItems::DefaultItemForCategory(category) || worn == ItemLinks::NoviceArmourTag()) continue;
    const std::string best = ChainOwnership::LastOwnedInChainOrSpecial(worn);
    // An empty answer means that nothing better is known to be owned, so the worn item stays.
    if (best.empty() || best == worn) continue;
    WornItems::EquipIfDifferent(best, category, hasPlayer);
    changed.insert(category);
  }
  return changed;
}

// Works like UpgradeWornItems but reports nothing, so a gadget change neither triggers a sync nor
// counts in the answer of UpgradeEquippedItems.
void UpgradeGadgets() {
  for (const int category : kGadgetCategories) {
    const std::string current = UpgradeCatalogue::GetSlotTag(GadgetCategory{category});
    if (current.empty()) continue;
    const std::string best = UpgradeCatalogue::HighestOwnedLevel(current);
    if (!best.empty() && best != current) WornItems::SaveUpgradeSlotItem(best, category);
  }
}

// Names are matched by position. The list is read once before the loop, so the writes below do not
// shift the positions still to come.
bool UpgradeLoadoutText(const std::string& key) {
  bool changed = false;
  const std::vector<std::string> names = Text::Split(LoadoutTexts::ReadLoadoutText(key), inventory::kSeparator);
  for (int position = 0; position < std::ssize(names); ++position) {
    const ItemRecord* carried = ItemRegistry::GetByPrefabName(names[position]);
    // A skipped name still uses up its position: if the second of three is unknown, the third is
    // still written at index 2.
    if (!carried || !carried->InCatalogue) continue;
    const ItemRecord* best = ItemRegistry::GetByTag(ChainOwnership::LastOwnedInChainOrSpecial(carried->Tag));
    if (!best || best == carried) continue;
    LoadoutTexts::WriteLoadoutSlot(key, best->PrefabName, position);
    changed = true;
  }
  return changed;
}

void SendWornItems(const Ref<PlayerAppearance>& appearance, const std::set<int>& changed) {
  if (!appearance) return;
  // Sent on each call, even when the set of changed categories is empty; the syncs below go out
  // only for what changed.
  appearance->SyncAccessoriesHidden();
  if (changed.contains(ItemCategory::kArmour)) appearance->SyncArmour();
  if (changed.contains(ItemCategory::kBoots)) appearance->SyncBoots();
  if (changed.contains(ItemCategory::kCape)) appearance->SyncCape();
  if (changed.contains(ItemCategory::kHat)) appearance->SyncHat();
  if (changed.contains(ItemCategory::kMask)) appearance->SyncMask();
}

}  // namespace

bool OwnershipRefresh::RefreshOwnership() {
  std::vector<std::string> cloudItemKeys;
  bool noviceArmourFromCloud = false;
  Storage::SyncWithCloud(cloudItemKeys, noviceArmourFromCloud);
  GrantLinkedItems();

  // Has to be read before RefreshPlayerLevel reloads the experience, or the levels gained from the
  // cloud would not show as a difference.
  const int levelBefore = PlayerLevel();
  RefreshPlayerLevel();
  PlayerExperience::ReportLevelsSince(levelBefore);
  WeaponGrants::RecordAcquisitionTiersSafe(cloudItemKeys);
  // Follows the level reload because it decides by PlayerLevel.
  CatchUpWithTutorial(noviceArmourFromCloud);
  return UpgradeEquippedItems();
}

void OwnershipRefresh::RefreshPlayerLevel() {
  // The experience is reloaded before the level bar refreshes from the player; either may be
  // missing without stopping the other.
  if (PlayerExperience::Instance) {
    PlayerExperience::Instance->LoadFromStorage();
  } else {
    Log::Warning("There is no player experience to reload");
  }
  if (const Ref<ExperienceController> controller = ExperienceController::get_Instance()) {
    controller->RefreshFromPlayer();
  } else {
    Log::Warning("There is no level bar to refresh");
  }
}

void OwnershipRefresh::GrantLinkedItems() {
  Guard(nullptr, "granting a bundle's contents", [] {
    // Only the first entry of the "bundle" list is checked, and the list must not be empty.
    if (inventory::BoughtMark(inventory::TableList("bundle").front()) != 1) return;
    for (const std::string& tag : inventory::TableList("bundleContents")) {
      // Goes from tag to alternative key to storage key. A tag absent from either table throws,
      // which ends the loop; the grants made before it stay.
      Storage::SetInt(FixedWeapons::storageKeyByAltKey().at(FixedWeapons::altKeyByTag().at(tag)), 1, true);
    }
  });
}

bool OwnershipRefresh::UpgradeEquippedItems() {
  const std::set<int> changedCategories = UpgradeWornItems(static_cast<bool>(PlayerController::Local()));
  UpgradeGadgets();
  bool changed = false;
  for (const std::string& key : LoadoutTexts::GetLoadoutTextKeys()) {
    // The call stands in the condition so that each text is upgraded; joining it behind an already
    // true `changed` with || would skip the remaining keys.
    if (UpgradeLoadoutText(key)) changed = true;
  }

  // A local player takes precedence over the lobby figure, which is redrawn only when a worn
  // category changed.
  if (const Ref<PlayerController> player = PlayerController::Local()) {
    SendWornItems(player->appearance, changedCategories);
  } else if (LobbySceneObject::Instance && !changedCategories.empty()) {
    LobbySceneObject::Instance->ApplyWornItems();
  }
  return changed;
}

}  // namespace quenzo
