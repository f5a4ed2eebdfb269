/*
 * Mirrors the weapon slots as children of a grid and turns the centred child into the weapon in
 * hand. Rebuild matches children to slots, sets their icons and centres the current one. A swipe
 * comes back through OnCentered, which reads the slot from the entry's name, stores it in the
 * ItemManager and tells the local player. Child order and names must therefore stay in step with
 * the slots.
 */
#include "game/items/widgets/weapon_carousel.h"

#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/layout/ui_center_on_child.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_texture.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/registry/item_registry.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_change.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

constexpr char kEntryPrefab[] = "items/widgets/carousel_entry";
constexpr char kEntryPrefix[] = "Slot";  // Followed by its number, from 1.
constexpr float kRecentreSeconds = 0.5f;

// Turns an entry's name back into an index: "Slot3" gives 2. No entry, or a name without a number,
// gives nullopt.
std::optional<int> SlotOf(const Ref<GameObject>& entry) {
  const std::optional<int> number =
      entry ? TryParse<int>(Text::Replace(entry->name(), kEntryPrefix, "")) : std::nullopt;
  return number ? std::optional(*number - 1) : std::nullopt;
}

}  // namespace

QUENZO_REGISTER(WeaponCarousel);

void WeaponCarousel::Describe(Schema<WeaponCarousel>& schema) {
  schema.Required("grid", &WeaponCarousel::grid).Required("centerer", &WeaponCarousel::centerer);
}

void WeaponCarousel::Start() {
  Rebuild();
  centerer->onCenter.Add(this, &WeaponCarousel::OnCentered);
}

void WeaponCarousel::OnEnable() {
  // A Recentre cut short would leave busy set, and OnCentered would then ignore every swipe.
  busy = false;
  Rebuild();
}

void WeaponCarousel::Rebuild() {
  if (!ItemManager::sharedManager) return;
  const ItemManager::Entries& slots = ItemManager::sharedManager->weaponSlots;
  ResizeTo(static_cast<int>(slots.size()));
  for (int slot = 0; slot < std::ssize(slots); ++slot) {
    const Ref<Texture2D> icon = ItemRegistry::LoadPrefabOfTag(ItemResources::TagOf(slots[slot]->weapon));
    if (icon) grid->transform()->GetChild(slot)->GetComponentInChildren<UITexture>()->set_mainTexture(icon);
  }
  // Entries need their places in the grid before one of them can be centred.
  grid->Reposition();
  CenterOnSlot(ItemManager::sharedManager->currentWeaponIndex);
}

void WeaponCarousel::ResizeTo(int count) {
  const Ref<Transform> entries = grid->transform();
  while (entries->childCount() > count) {
    // Has to be immediate: the loop waits for childCount to fall, which a deferred destruction
    // would not bring about here.
    DestroyImmediate(entries->GetChild(count)->gameObject());
  }
  while (entries->childCount() < count) {
    const Ref<GameObject> entry = Instantiate(Resources::Load<GameObject>(kEntryPrefab), entries);
    // The new entry is already counted, so the third child becomes "Slot3".
    entry->set_name(kEntryPrefix + std::to_string(entries->childCount()));
  }
}

void WeaponCarousel::CenterOnSlot(int slot) {
  const Ref<Transform> entries = grid->transform();
  if (entries->childCount() == 0) return;
  // An index out of range falls back to the first entry.
  centerer->CenterOn(entries->GetChild(slot >= 0 && slot < entries->childCount() ? slot : 0));
}

void WeaponCarousel::OnCentered(Ref<GameObject> entry) {
  const Ref<ItemManager> manager = ItemManager::sharedManager;
  const std::optional<int> slot = SlotOf(entry);
  // The test against the current index also stops Rebuild's own centring from changing the weapon
  // again.
  if (busy || !slot || *slot == manager->currentWeaponIndex) return;

  if (inventory::IsInTrainingLevel() && TrainingState::taughtStage == TrainingStage::SwitchWeapon) {
    TrainingState::completedStage = TrainingStage::SwitchWeapon;
  }
  const int count = static_cast<int>(manager->weaponSlots.size());
  // Wraps an entry beyond the loadout, so that 5 among 4 weapons becomes 1. The check on count
  // avoids a division by zero.
  manager->currentWeaponIndex = count > 0 ? *slot % count : *slot;
  manager->RememberSelectedCategory(manager->currentWeaponIndex);
  if (const Ref<PlayerController> player = PlayerController::Local())
    player->weaponChange->ChangeTo(manager->currentWeaponIndex);
}

void WeaponCarousel::RecentreLater() {
  StartCoroutine(&WeaponCarousel::Recentre);
}

// Notes the centred slot, ignores swipes for half a second through busy, then goes back if the
// strip has moved. Clearing busy first lets OnCentered respond normally to the return.
Routine WeaponCarousel::Recentre() {
  const std::optional<int> slot = SlotOf(centerer->centeredObject());
  if (!slot) co_return;
  busy = true;
  co_await WaitForSeconds(kRecentreSeconds);
  busy = false;
  if (SlotOf(centerer->centeredObject()) != slot) CenterOnSlot(*slot);
}

}  // namespace quenzo
