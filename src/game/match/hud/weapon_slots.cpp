// The six buttons that choose a weapon by its category, the ammunition texts, and the crosshair.

#include <fmt/format.h>

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/widgets/weapon_carousel.h"
#include "game/items/widgets/weapon_icon_set.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/startup/training_state.h"

namespace quenzo {

namespace {

constexpr char kNoAmmoText[] = "-";

// An empty slot is a null entry and gives a null item, so callers need only one test for both.
Ref<ItemPrefab> ItemOf(const ItemManager::Entry& entry) {
  return entry ? entry->get_Item() : nullptr;
}

// Leaves an object alone when it is already in the wanted state, and ignores a null one, so a mark
// that the scene does not set needs no test by the caller.
void Show(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void WeaponSlotButton::Describe(Schema<WeaponSlotButton>& schema) {
  // The button is used below without a null test, while the label and the selection mark are
  // tested first and may be left out.
  schema.Required("button", &WeaponSlotButton::button)
      .Field("icon", &WeaponSlotButton::icon)
      .Field("ammoLabel", &WeaponSlotButton::ammoLabel)
      .Field("selection", &WeaponSlotButton::selection);
}

void MatchHud::DescribeWeapons(Schema<MatchHud>& schema) {
  schema.Field("weaponSlotButtons", &MatchHud::weaponSlotButtons)
      .Field("weaponCarousel", &MatchHud::weaponCarousel)
      .Field("ammoInHandLabel", &MatchHud::ammoInHandLabel)
      .Field("crosshair", &MatchHud::crosshair)
      .Method("OnSlotButton", &MatchHud::OnSlotButton);
}

// The order matters: RefreshSpecialButtons puts out all the selection marks, and the selection
// after it lights the chosen one again. With a null weapon the marks stay out.
void MatchHud::BuildWeaponButtons(Ref<ItemPrefab> weapon) {
  if (weaponCarousel) weaponCarousel->Rebuild();
  RefreshSpecialButtons();
  if (weapon) SelectWeaponByCategory(weapon->weaponCategory, true);
}

void MatchHud::OnSlotButton(int category) {
  SelectWeaponByCategory(category, true);
}

// The first slot in list order whose item has the category wins. When there is none, neither the
// marks nor the weapon in hand change.
void MatchHud::SelectWeaponByCategory(int category, bool centre) {
  if (!ItemManager::sharedManager) return;
  const ItemManager::Entries& slots = ItemManager::sharedManager->weaponSlots;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Ref<ItemPrefab> item = ItemOf(slots[i]);
    if (item && item->weaponCategory == category) return SelectWeaponByIndex(static_cast<int>(i), centre);
  }
}

// The item manager must exist by now; SelectWeaponByCategory and UpdateCarouselSelection both test
// for it before they call.
void MatchHud::SelectWeaponByIndex(int index, bool centre) {
  const ItemManager::Entries& slots = ItemManager::sharedManager->weaponSlots;
  const Ref<ItemPrefab> chosen = ItemOf(At(slots, index));
  // Categories count from 1 and buttons from 0, so an item of category 3 sets occupied[2]. An item
  // whose category lies outside 1 to kSlotCount has no button and is passed over.
  std::array<bool, kSlotCount> occupied{};
  for (const ItemManager::Entry& entry : slots) {
    const Ref<ItemPrefab> item = ItemOf(entry);
    if (item && item->weaponCategory >= 1 && item->weaponCategory <= kSlotCount)
      occupied[item->weaponCategory - 1] = true;
  }
  // Both sizes bound the loop, since the scene may list more or fewer buttons than kSlotCount.
  for (size_t k = 0; k < weaponSlotButtons.size() && k < occupied.size(); ++k) {
    const WeaponSlotButton& slot = weaponSlotButtons[k];
    slot.button->set_isEnabled(occupied[k]);
    Show(slot.selection, chosen && chosen->weaponCategory == static_cast<int>(k) + 1);
  }
  SwitchToWeapon(index, centre);
}

void MatchHud::SwitchToWeapon(int index, bool centre) {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  // Choosing the weapon already in hand skips the switch, yet still lets the strip be centred
  // below.
  if (items->currentWeaponIndex != index) {
    items->currentWeaponIndex = index;
    items->RememberSelectedCategory(index);
    // While slotBeforeTemporaryWeapon holds a slot, 0 or more, the choice is only written there;
    // SetWeaponSlot is not called and the training hint stays.
    if (player && player->slotBeforeTemporaryWeapon >= 0) {
      player->slotBeforeTemporaryWeapon = index;
    } else if (player) {
      player->SetWeaponSlot(index);
      player->HideTrainingHint();
    }
  }
  // Noted here so that UpdateCarouselSelection does not take this change for a swipe and select
  // the same weapon again.
  lastCarouselIndex = items->currentWeaponIndex;
  // The strip turns to the weapon in hand.
  if (centre && weaponCarousel) weaponCarousel->Rebuild();
}

// A swipe of the strip changes the weapon in hand by itself; the slot buttons follow it.
void MatchHud::UpdateCarouselSelection() {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items || items->currentWeaponIndex == lastCarouselIndex) return;
  // An index outside the list is not noted in lastCarouselIndex, so it is looked at again on the
  // next call.
  if (items->currentWeaponIndex < 0 || items->currentWeaponIndex >= std::ssize(items->weaponSlots)) return;
  // The index is already the current one, so SwitchToWeapon skips its switch and just notes it.
  // The strip is not rebuilt, as it was the strip that moved.
  SelectWeaponByIndex(items->currentWeaponIndex, false);
}

// The weapon buttons show the loadout's own pictures; a change of skin or of loadout redraws them.
void MatchHud::RefreshSpecialButtons() {
  if (!ItemManager::sharedManager) return;
  for (const WeaponSlotButton& slot : weaponSlotButtons)
    Show(slot.selection, false);
}

void MatchHud::StartCarouselRecentre() {
  if (weaponCarousel) weaponCarousel->RecentreLater();
}

// Button number `slot` stands for category slot + 1, and shows the ammunition of the first fitting
// entry.
void MatchHud::UpdateAmmoLabels() {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items) return;
  for (size_t slot = 0; slot < weaponSlotButtons.size(); ++slot) {
    const WeaponSlotButton& button = weaponSlotButtons[slot];
    if (!button.ammoLabel) continue;
    // Stays empty for a disabled button or a category without a countable weapon, which wipes what
    // the label showed before.
    std::string text;
    if (button.button->isEnabled()) {
      for (const ItemManager::Entry& entry : items->weaponSlots) {
        const Ref<ItemPrefab> item = ItemOf(entry);
        if (!item || item->weaponCategory != static_cast<int>(slot) + 1) continue;
        // A projectile weapon that is not treated as a gun has no count to show, so the search
        // goes on to later entries of the category.
        if (item->isProjectileWeapon && !item->treatedAsGun) continue;
        // With 3 in the clip and 12 in reserve, a weapon treated as a gun shows the sum, "15", and
        // others show "3/12".
        text = item->treatedAsGun ? TotalAmmoText(slot, entry->get_ClipAmmo() + entry->get_ReserveAmmo())
                                  : ClipReserveText(slot, entry->get_ClipAmmo(), entry->get_ReserveAmmo());
        break;
      }
    }
    button.ammoLabel->set_text(text);
  }
  if (!ammoInHandLabel) return;
  const bool inRange = items->currentWeaponIndex >= 0 && items->currentWeaponIndex < std::ssize(items->weaponSlots);
  const ItemManager::Entry entry = inRange ? items->weaponSlots[items->currentWeaponIndex] : nullptr;
  const Ref<ItemPrefab> item = ItemOf(entry);
  // A null item also covers a null entry and an index out of range, so the entry can be read below
  // this line.
  if (!item || item->isProjectileWeapon) return ammoInHandLabel->set_text(kNoAmmoText);
  ammoInHandLabel->set_text(fmt::format("[b]{}[/b] / {}", entry->get_ClipAmmo(), entry->get_ReserveAmmo()));
}

// The texts are made again only when the numbers change, so a quiet frame allocates nothing.
const std::string& MatchHud::ClipReserveText(size_t slot, int clip, int reserve) {
  if (ammoTextCache.size() <= slot) ammoTextCache.resize(weaponSlotButtons.size());
  auto& [numbers, text] = ammoTextCache.at(slot);
  // The empty test catches the first use of a cache entry, whose numbers could already equal an
  // ammunition count of 0 and 0 while no text has been made.
  if (text.empty() || numbers != std::pair(clip, reserve)) {
    numbers = {clip, reserve};
    text = fmt::format("{}/{}", clip, reserve);
  }
  return text;
}

const std::string& MatchHud::TotalAmmoText(size_t slot, int total) {
  if (ammoTextCache.size() <= slot) ammoTextCache.resize(weaponSlotButtons.size());
  auto& [numbers, text] = ammoTextCache.at(slot);
  // Both kinds of text share one cache entry per slot. The -1 marks a total, so a total of 15 is
  // not mistaken for a clip of 15 with a reserve of 0.
  if (text.empty() || numbers != std::pair(total, -1)) {
    numbers = {total, -1};
    text = std::to_string(total);
  }
  return text;
}

// Without a weapon, or with one that carries no icon set, the crosshair takes the default icons.
// The update that follows lays the new icons out at once.
void MatchHud::ApplyWeaponIcons(Ref<GameObject> weapon) {
  const Ref<WeaponIconSet> icons = weapon ? weapon->GetComponentInChildren<WeaponIconSet>() : nullptr;
  crosshair.Apply(icons ? icons->get_Icons() : ItemLayoutDefaults());
  if (player) UpdateCrosshair();
}

// Needs a player, which ApplyWeaponIcons tests for before it calls. The crosshair is hidden while
// zoomed, and while the game is paused in the very first training step.
void MatchHud::UpdateCrosshair() {
  const bool early = !TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == 0;
  const bool shown = !player->isZoomed && !(early && TrainingState::pausedFlag);
  // The exchange stores the new state and yields the old one, so SetShown runs only on a change.
  if (shown != std::exchange(crosshairShown, shown)) crosshair.SetShown(shown);
  if (!shown) return;
  if (player->isMounted) {
    const Ref<ItemPrefab> mounted = player->currentItemPrefab;
    // Half the scaled spread plus a fixed 12: a spread of 40 at scale 1 gives 32. Without a
    // mounted item the 12 remains.
    crosshair.LayoutEvenly(mounted ? mounted->currentSpread * mounted->spreadScale.y * 0.5f + 12 : 12);
    return;
  }
  const Ref<ItemPrefab> item = ItemManager::sharedManager ? ItemManager::sharedManager->currentItemPrefab : nullptr;
  if (item) crosshair.Layout(item->currentSpread * item->spreadScale.y * 0.5f);
}

}  // namespace quenzo
