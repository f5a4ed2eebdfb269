/*
 * Moves rounds between pickups, reserves and clips by changing the shared WeaponAmmo records in
 * place, so that one change serves both the owned weapons and the loadout. Pickups go through
 * TopUp, which adds to the reserve and leaves the clip alone, while RefillOwnedWeapons sets both.
 * A reload has two halves: PlayReloadAnimation shows it, and FinishReload moves the rounds, or
 * hands over to SpawnedObjectHolder when that is active.
 */
#include "game/items/inventory/weapon_ammunition.h"

#include "engine/animation/animation.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/weapons/spawned_object_holder.h"

namespace quenzo {
namespace {

// A projectile weapon counts only when it is also treated as a gun.
bool UsesAmmo(const Ref<ItemPrefab>& item) {
  return !item->isProjectileWeapon || item->treatedAsGun;
}

// The others find a whole clip.
bool FindsLooseRounds(const Ref<ItemPrefab>& item) {
  // Read once, at the first call, and kept for the rest of the run.
  static const ItemManager::Tags listed = inventory::TableList("looseRounds");
  if (!item) return false;
  const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(item));
  return item->treatedAsGun || (record && inventory::Contains(listed, record->Tag));
}

// Adds one find to the reserve, cut off at the scaled maximum, and answers false when the reserve
// is full already. With a maximum of 90, a reserve of 80 and a clip size of 30, the reserve
// becomes 90, not 110.
bool TopUp(WeaponAmmo& entry, bool looseRounds) {
  const Ref<ItemPrefab> item = entry.get_Item();
  const int most = item->GetScaledMaxAmmo();
  if (entry.reserveAmmo >= most) return false;
  entry.reserveAmmo = std::min(most, entry.reserveAmmo + (looseRounds ? item->pickupAmmo : item->clipSize));
  return true;
}

// The local player's: the run's own.
ItemManager& Items() {
  return *ItemManager::sharedManager;
}

}  // namespace

bool WeaponAmmunition::AddAmmoToOwnedWeapon(int index) {
  ItemManager& items = Items();
  if (index == kWeaponInHand) {
    index = inventory::IndexOf(items.ownedWeapons, At(items.weaponSlots, items.currentWeaponIndex));
  }
  const ItemManager::Entry& entry = At(items.ownedWeapons, index);
  // Between matches no copy is in hand.
  const Ref<ItemPrefab> held = items.get_ItemInHand();
  const bool isInHand = held && inventory::IndexOf(items.weaponSlots, entry) == items.currentWeaponIndex;
  if (isInHand && !UsesAmmo(held)) return false;
  return TopUp(*entry, FindsLooseRounds(held));
}

bool WeaponAmmunition::AddAmmoToLoadout() {
  bool added = false;
  for (const ItemManager::Entry& slot : Items().weaponSlots) {
    const Ref<ItemPrefab> item = slot->get_Item();
    // UsesAmmo is asked first, so that a weapon without rounds is passed over. A full slot does
    // not end the loop: one success among the slots makes the answer true.
    if (UsesAmmo(item) && TopUp(*slot, FindsLooseRounds(item))) added = true;
  }
  return added;
}

void WeaponAmmunition::RefillOwnedWeapons() {
  for (const ItemManager::Entry& entry : Items().ownedWeapons) {
    entry->clipAmmo = entry->get_Item()->clipSize;
    entry->reserveAmmo = entry->get_Item()->GetScaledMaxAmmo();
  }
}

void WeaponAmmunition::FillClipFromReserve(int index) {
  WeaponAmmo& slot = *At(Items().weaponSlots, index);
  const int needed = slot.get_Item()->clipSize - slot.clipAmmo;
  // In the training a reload that the reserve can pay costs it nothing, so that a newcomer never runs dry there.
  const bool isFree = slot.reserveAmmo >= needed && inventory::IsInTrainingLevel();
  // The reserve may hold less than the clip lacks. With a clip size of 30, 12 in the clip and 10
  // in reserve, 18 are needed and 10 are moved, which leaves 22 and 0.
  const int moved = std::min(needed, slot.reserveAmmo);
  slot.clipAmmo += moved;
  if (!isFree) slot.reserveAmmo -= moved;
}

void WeaponAmmunition::PlayReloadAnimation() {
  const Ref<ItemPrefab> held = Items().get_ItemInHand();
  if (!held || held->treatedAsGun) return;
  const Ref<Animation> animation = held->get_AnimationHost()->GetComponent<Animation>();
  animation->Stop(WeaponClips::kEmpty);
  if (!held->alternatesMuzzle) animation->CrossFade(WeaponClips::kShoot);
  animation->CrossFade(WeaponClips::kReload);
  animation->GetState(WeaponClips::kReload)->speed = PlayerController::Local()->reload->speedFactor;
}

void WeaponAmmunition::FinishReload() {
  // A spawned object does its own reload, so the slot's clip and reserve stay as they are.
  if (SpawnedObjectHolder::IsActive()) {
    SpawnedObjectHolder::instance->Reload();
    return;
  }
  FillClipFromReserve(Items().currentWeaponIndex);
  if (const Ref<PlayerController> player = PlayerController::Local()) player->reload->running = false;
}

}  // namespace quenzo
