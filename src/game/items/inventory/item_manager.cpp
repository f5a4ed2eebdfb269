#include "game/items/inventory/item_manager.h"

#include "engine/base/guard.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/store.h"
#include "game/core/definitions/global_state.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/platform/build_edition.h"
#include "game/core/timing/timed_log_scope.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

QUENZO_REGISTER(ItemManager);

void ItemManager::Awake() {
  RestoreStoredState();
}

Ref<ItemPrefab> ItemManager::get_ItemInHand() const {
  const Ref<PlayerController> player = PlayerController::Local();
  return player && player->heldItem ? player->heldItem->item : nullptr;
}

void ItemManager::Start() {
  StartCoroutine(&ItemManager::StartUp);
}

void ItemManager::OnDestroy() {
  DetachStoreEvents();
}

void ItemManager::DetachStoreEvents() {
  Store::PurchaseCompleted().Remove(this, &ItemManager::OnStorePurchase);
}

void ItemManager::OnApplicationPause(bool paused) {
  if (paused) {
    Guard(this, "saving the selected weapons", [this] { SaveRememberedCategories(); });
    SaveTrialItems();
    SaveDiscounts();
    SavePendingOffers();
  } else {
    LoadTrialItems();
    LoadDiscounts();
  }
}

Routine ItemManager::StartUp() {
  const TimedLogScope scope("Starting the item manager", BuildEdition::get_IsTestBuild());
  StartCoroutine(&ItemManager::DiscountPurgeRoutine);
  co_await NextFrame();

  StartCoroutine(&ItemManager::LoadStartupPrefabs);
  PlayerOptions::AimButtonChoice = PlayerPrefs::GetInt(PreferenceKeys::AimButtonPrefKey);
  sharedManager = this;
  categoryPrefabs.resize(WeaponCategory::kCount);
  for (const std::string& tag : ItemRegistry::GetSelectedTags(true)) {
    productKeys.insert(ItemRegistry::GetAltKeyOfTag(tag));
  }
  co_await NextFrame();

  DontDestroyOnLoad(gameObject());
  // Weapons that the platform's store sells are granted whichever screen sold them.
  if (!Application::isEditor()) Store::PurchaseCompleted().Add(this, &ItemManager::OnStorePurchase);
  GlobalState::ResetMatchFlags();
  // A routine of its own, so that a fault in it cannot keep start-up waiting. The menu has the rest read behind it.
  firstLoadLeavesTheRest = true;
  co_await StartCoroutine(&ItemManager::LoadItemsRoutine, WeaponSet::kStandard, false);
  firstLoadLeavesTheRest = false;
  loadSynchronously = true;
}

// The models of the three weapons that every player begins with.
Routine ItemManager::LoadStartupPrefabs() {
  startupPrefabs = {ItemResources::LoadItemResource(FixedWeapons::DefaultBackupName())};
  for (const std::string& prefabName : {FixedWeapons::DefaultPrimaryName(), FixedWeapons::DefaultMeleeName()}) {
    const ResourceRequest<GameObject> request = ItemResources::StartItemAssetLoad(prefabName);
    co_await request;
    startupPrefabs.push_back(request.asset());
  }
}

void ItemManager::RestoreStoredState() {
  TimedLogScope scope("Restoring the item manager", BuildEdition::get_IsTestBuild());
  ConvertOldLoadoutTexts();
  Guard(this, "restoring the selected weapons", [this] { LoadRememberedCategories(); });
  LoadTrialItems();
  LoadDiscounts();
  LoadPendingOffers();
  scope.Dispose();
  PreloadResources();
}

void ItemManager::PreloadResources() {
  for (const std::string& folder : inventory::TableList("preloadedFolders")) {
    const Prefabs prefabs = Resources::LoadAll<GameObject>(folder);
    preloadedResources.insert(preloadedResources.end(), prefabs.begin(), prefabs.end());
  }
}

}  // namespace quenzo
