/*
 * Polls the weapon in hand each frame and turns its ammunition into text. A null entry and a
 * weapon without rounds both end as an empty string, which clears the label and hides the marker.
 */
#include "game/items/widgets/ammo_counter.h"

#include "engine/ui/ui_label.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/weapons/spawned_object_holder.h"

namespace quenzo {
namespace {

ItemManager::Entry WeaponInHand() {
  const Ref<ItemManager> manager = ItemManager::sharedManager;
  if (!manager || !manager->get_ItemInHand()) return nullptr;
  // A weapon being tried out goes before the loadout, whose selected slot is not the one in use
  // then.
  if (SpawnedObjectHolder::IsActive()) return SpawnedObjectHolder::instance->triedAmmo;
  const int index = manager->currentWeaponIndex;
  return index >= 0 && index < std::ssize(manager->weaponSlots) ? manager->weaponSlots[index] : nullptr;
}

// Empty for a weapon without ammunition.
std::string CountText(const WeaponAmmo& ammo) {
  const Ref<ItemPrefab> item = ammo.get_Item();
  // This flag is tested first, so it wins when both are set. With 5 in the clip and 20 in reserve
  // it gives "25"; an ordinary weapon gives "5/20".
  if (item->treatedAsGun) return std::to_string(ammo.clipAmmo + ammo.reserveAmmo);
  return item->isProjectileWeapon ? "" : fmt::format("{}/{}", ammo.clipAmmo, ammo.reserveAmmo);
}

}  // namespace

QUENZO_REGISTER(AmmoCounter);

void AmmoCounter::Describe(Schema<AmmoCounter>& schema) {
  schema.Required("label", &AmmoCounter::label).Required("marker", &AmmoCounter::marker);
}

void AmmoCounter::Update() {
  const ItemManager::Entry ammo = WeaponInHand();
  const std::string text = ammo ? CountText(*ammo) : "";
  label->set_text(text);
  CommonUtils::SetActiveIfChanged(marker, !text.empty());
}

}  // namespace quenzo
